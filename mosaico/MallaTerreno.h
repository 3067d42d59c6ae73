// One tile of the ground as the terrain draws it, computed from the height
// grid without GL: points, texture values and normals, its blocks, the
// choice of the nine tiles around the camera and of the blocks to draw.
#pragma once

#include <vector>

#include "Vector.h"
#include "Visibilidad.h"

// A tile spans 100 cells, 1000 units: the period of the height queries, so
// the drawn ground and the ground the craft touches agree on every tile.
const int kCeldasTile = 100;
const int kTamTile = 1000;
// The nine tiles are chosen again once the camera is this far from where
// they were last chosen.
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

// Whether the nine tiles must be chosen again for a camera at c, last chosen
// at ultimo.
bool debeReconstruir(const Vector& c, const Vector& ultimo);

// A tile is drawn in square blocks of 10 x 10 cells (100 units a side), each
// kept or skipped as a whole by the view test: 100 blocks a tile.
const int kCeldasBloque = 10;
const int kBloquesPorLado = kCeldasTile / kCeldasBloque;
struct Bloque {
    int fila0 = 0, columna0 = 0; // its first mesh point (row from x, column from z)
    float yMin = 0.0f, yMax = 0.0f; // the lowest and highest of its points
};
// The blocks of the mesh, block (r, c) at index r * kBloquesPorLado + c.
std::vector<Bloque> bloquesDeMalla(const MallaTerreno& m);
// The box a block fills in a tile whose corner is at (origenX, 0, origenZ).
Caja cajaDeBloque(const Bloque& b, float origenX, float origenZ);

// One block of one of the nine tiles: tile a * 3 + b is the tile at
// (primer tile x + a, primer tile z + b).
struct Pieza {
    int tile = 0;
    int bloque = 0;
    // Some of it lies kNieblaInicio or further from the eye. A piece wholly
    // nearer is drawn the same with the fog off: there the fog factor is 1
    // (the fog's depth is never more than the distance from the eye), and
    // the rasterizer shades it faster without the fog.
    bool enNiebla = true;
};
// The pieces of the nine tiles from tile (tileX, tileZ) that the view volume
// may show (without a usable volume, every piece), nearest to the eye
// first: a hill drawn first hides what lies behind it, and the rasterizer
// then skips the hidden fragments after the depth test instead of
// texturing and fogging them.
std::vector<Pieza> piezasVisibles(long long tileX, long long tileZ, const std::vector<Bloque>& bloques,
                                  const Frustum& f, const Vector& ojo);
// The squared distance from p to the nearest point of box c (0 inside).
float distanciaCuadrada(const Caja& c, const Vector& p);
// The squared distance from p to the furthest corner of box c.
float distanciaMaximaCuadrada(const Caja& c, const Vector& p);
