// The terrain of a round: X x Y height samples that wrap round in both
// horizontal directions (one cell is one unit), generated from noise,
// craters and a blur or read from a BMP heightmap, with the vertex and
// normal arrays it is drawn from. Drawing lives in Vista.
#pragma once

#include <cstdint>
#include <vector>

#include "cargarBMP.h"
#include "matrix.h"

namespace vessel3d {

// The strips or rows of one copy of the grid to draw: [lo, hi).
struct Rango {
    int lo, hi;
};

// The grid is cut into blocks of kBloque x kBloque cells (from cell 0; the
// last block of a row or column may be narrower).
const int kBloque = 16;

// A piece of the terrain to draw: the cells [x0, x1) x [y0, y1) of one
// block, in the copy of the grid that starts at (ox, oy), which is copy
// number `copia` (x copies outer, y copies inner, as the strips go); lo and
// hi are the lowest and highest vertex of the whole block.
struct Parche {
    int x0, x1, y0, y1;
    float ox, oy;
    int copia;
    float lo, hi;
};

class GameLevel {
public:
    // Generated terrain when bmp is null, else the heightmap's blue bytes
    // (which must hold at least sizex rows and sizey columns).
    GameLevel(int sizex, int sizey, float visib, const BlueChannel* bmp);

    // The landing's flatness test round cell (cx, cy): 1 when no cell
    // within r differs from it by more than 1, else -1.
    int planar(int cx, int cy, float r) const;

    // Adds q random craters to tmp: centre, radius maxdev * random + mean,
    // strength maxstrdev * random + meanstr.
    void meteors(int q, float maxdev, float mean, float maxstrdev, float meanstr, matrix& tmp) const;
    // The height a crater adds at distance d from its centre.
    static float impact(float d, float r, float s);
    // map = tmp blurred over a disc of the given radius (weights normalcdf(dev, d^2)).
    void gaussianBlur(float radius, float dev, const matrix& tmp);
    int index(int i, int j) const { return i + j * (x + 1); }

    // Copies of the grid along one axis round the craft's whole cell s, for
    // a drawing radius V and grid size n; `behind` copies lie before the
    // craft's own. Along y the ranges are of vertex rows (up to n + 1).
    static std::vector<Rango> copias(int s, int V, int n, bool rows, int& behind);

    // The square drawn round the craft's cell (sx, sy) cut at the block
    // edges: the same cells as the strips of `copias` (strip i is the
    // column of cells i; a range of rows [lo, hi) holds the cells
    // [lo, hi - 1)), copy by copy.
    std::vector<Parche> parches(int sx, int sy) const;

    std::vector<float> vertex_array;       // (X + 1)(Y + 1) x 3
    std::vector<float> normal_array;       // (X + 1)(Y + 1) x 3
    std::vector<std::uint16_t> indexing_array; // one quad strip: 2 (Y + 1)
    matrix map;
    int x, y;       // grid size X, Y
    int visibility; // drawing radius, a whole number
    float lowest = 0, highest = 0; // the range of the heights
    int bloquesX = 0, bloquesY = 0;  // blocks along x and y
    std::vector<float> bloqueLo, bloqueHi; // lowest and highest vertex of block (bx, by) at bx + by * bloquesX

private:
    void buildArrays();
};

} // namespace vessel3d
