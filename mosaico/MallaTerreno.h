// One tile of the ground as the terrain draws it, computed from the height
// grid without GL: points, texture values and normals, and the choice of the
// nine tiles around the camera.
#pragma once

#include <vector>

#include "Vector.h"

// A tile spans 100 cells, 1000 units: the period of the height queries, so
// the drawn ground and the ground the craft touches agree on every tile.
const int kCeldasTile = 100;
const int kTamTile = 1000;
// The tile set is rebuilt once the camera is this far from where it was last built.
const float kDistanciaReconstruir = 100.0f;

struct MallaTerreno {
    static const int kPuntos = kCeldasTile + 1; // 101 points per side
    std::vector<Vector> posicion; // kPuntos x kPuntos, index l * kPuntos + m
    std::vector<float> s, t;      // l / 128, m / 128
    std::vector<Vector> normal;

    const Vector& pos(int l, int m) const { return posicion[static_cast<size_t>(l) * kPuntos + m]; }
    const Vector& nor(int l, int m) const { return normal[static_cast<size_t>(l) * kPuntos + m]; }
    float sv(int l, int m) const { return s[static_cast<size_t>(l) * kPuntos + m]; }
    float tv(int l, int m) const { return t[static_cast<size_t>(l) * kPuntos + m]; }
};

// The mesh of the current grid: position (10 l, grid[l][m], 10 m). The
// normal at a point is P x X + X x Q + Q x Y + Y x P over its length, from
// the vectors to its next column P, next row X, previous column Q and
// previous row Y; a neighbour missing at the border is taken at the point's
// own x and z with the height of the opposite border. The last row and
// column repeat the first. Empty without a grid.
MallaTerreno construirMalla();

// True on a pad point: rows 28..35, columns 20..27 (drawn with a faint glow).
bool esPad(int fila, int columna);

// First tile index along one axis for a camera coordinate: the camera sits
// in the middle one of three. k = coordinate truncated; -(|k| div T) - 2
// when k < 0, k div T - 1 otherwise. A coordinate that is not a finite
// number gives the tiles around the origin.
long long primerTile(float coordenada);

// Whether the tile set must be rebuilt for a camera at c, last built at ultimo.
bool debeReconstruir(const Vector& c, const Vector& ultimo);
