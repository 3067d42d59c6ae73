// The terrain as triangle strips, built from the map without GL: one strip
// per column pair, each vertex with its own normal and texture coordinates.
#pragma once

#include <vector>

#include "Mapa.h"

struct VerticeTerreno {
    float s, t;       // texture coordinates: x / 400, -z / 400
    float nx, ny, nz; // unit normal
    float x, y, z;    // map space: column k, row r at (2(k + 1), h, -2r)
};

struct MallaTerreno {
    int verticesPorTira = 0;
    std::vector<VerticeTerreno> vertices; // the strips one after another
};

// Strip c joins columns c and c + 1, from row 0 to the last row.
MallaTerreno construirMallaTerreno(const Mapa& mapa);
