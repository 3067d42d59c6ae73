// The program-wide height grid and its two height queries, shared by the
// craft, the fighter, the cameras and the terrain's mesh.
//
// The grid has 101 x 101 points, 10 units apart: row index from x, column
// index from z. It is built from a 50 x 50 corner of the heightmap mirrored
// four ways, so it repeats every 100 points (1000 units) in both directions.
#pragma once

#include <cstdint>
#include <vector>

namespace alturas {

const int kFilas = 100;       // points per period, in x and in z
const float kCelda = 10.0f;   // world units between points
const int kLado = 50;         // heightmap pixels read in each direction
const float kSinSuelo = -1000.0f; // height reported while there is no grid

// The landing pad: points (28..35, 20..27) at the height of point (28, 20).
const int kPadFila0 = 28, kPadFila1 = 35, kPadCol0 = 20, kPadCol1 = 27;

// Height of a heightmap value v: 4 v - 600 (so 150 gives 0).
inline float alturaDeValor(std::uint8_t v) { return 4.0f * v - 600.0f; }

// Builds the grid from kLado x kLado values, valores[i * kLado + j] being the
// value of image column i, row j. Does nothing when a grid exists already
// (the first terrain sets it up for the whole run).
void construir(const std::vector<std::uint8_t>& valores);
// Removes the grid (for tests that start from no ground).
void borrar();
bool hayGrid();
// grid[i][j], 0 <= i, j <= kFilas.
float punto(int i, int j);

// Index of cell `indice` wrapped into 0 .. kFilas - 1 (-1 gives 99).
int envolver(long long indice);

// The weighted blend of the four corners of the cell under (x, z):
// 0.25 [(2-u-w) g00 + (1-u+w) g01 + (1+u-w) g10 + (u+w) g11]. At a grid
// point that is half the point plus a quarter of each forward neighbour.
// kSinSuelo without a grid, or at a position that is not a finite number.
float interpolada(float x, float z);
// The highest of the four corners of the cell under (x, z); kSinSuelo as above.
float esquinaMayor(float x, float z);

} // namespace alturas
