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

    std::vector<float> vertex_array;       // (X + 1)(Y + 1) x 3
    std::vector<float> normal_array;       // (X + 1)(Y + 1) x 3
    std::vector<std::uint16_t> indexing_array; // one quad strip: 2 (Y + 1)
    matrix map;
    int x, y;       // grid size X, Y
    int visibility; // drawing radius, a whole number
    float lowest = 0, highest = 0; // the range of the heights

private:
    void buildArrays();
};

} // namespace vessel3d
