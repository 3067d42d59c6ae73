// The terrain as triangle strips, built from the map without GL: one strip
// per column pair, each vertex with its own normal and texture coordinates.
#pragma once

#include <utility>
#include <vector>

#include "Mapa.h"

struct VerticeTerreno {
    float s, t;       // texture coordinates: x / 400, -z / 400
    float nx, ny, nz; // unit normal
    float x, y, z;    // map space: column k, row r at (2(k + 1), h, -2r)
};

// A run of rows of one strip and the box round its vertices (map space):
// what the drawing leaves out when the view cannot see it.
struct TrozoTerreno {
    int primero = 0, cuenta = 0; // vertices of MallaTerreno::vertices
    float minimo[3] = {0, 0, 0}, maximo[3] = {0, 0, 0};
};

// Rows per piece: 20 pieces a strip on the 200 map, 3980 in all.
constexpr int kFilasPorTrozo = 10;

struct MallaTerreno {
    int verticesPorTira = 0;
    std::vector<VerticeTerreno> vertices; // the strips one after another
    // Every strip cut into runs of kFilasPorTrozo rows; neighbours share
    // their boundary row, so each triangle lies in exactly one piece. A
    // piece starts on an even vertex of its strip, so its triangles keep
    // the strip's winding.
    std::vector<TrozoTerreno> trozos;
};

// Strip c joins columns c and c + 1, from row 0 to the last row.
MallaTerreno construirMallaTerreno(const Mapa& mapa);

// The vertex ranges (first, count) to draw as triangle strips so that every
// triangle the view `clip` (projection times model-view, column-major as GL
// keeps it) can show is drawn: the pieces whose box does not lie wholly
// outside one side of the view volume, neighbours in a strip joined into
// one range. A piece left out lies wholly outside the view, so the picture
// is the same as with every strip drawn; boxes are widened by 0.05 units
// against rounding.
std::vector<std::pair<int, int>> rangosVisibles(const MallaTerreno& malla, const float clip[16]);
