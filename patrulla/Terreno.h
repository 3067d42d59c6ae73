// The ground: the grey-level image it is read from, the height table the
// objects stand on, crater carving and the data of each terrain quad.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Tipos.h"

// The terrain is 800 x 800 samples, one every 0.05 units: column c lies at
// x = c / 20, row r at z = -r / 20.
const int kLadoTerreno = 800;
// Cells of the mesh along each side (one less than the samples).
const int kCeldasTerreno = kLadoTerreno - 1;

// The 800 x 800 grey bytes the terrain is built from; row 0 is the top of
// the picture. Craters rewrite them in place and are never undone.
struct TerrenoImagen {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kLadoTerreno * kLadoTerreno, 0);
    std::uint8_t& byte(int x, int fila) { return bytes[static_cast<size_t>(fila) * kLadoTerreno + x]; }
    std::uint8_t byte(int x, int fila) const { return bytes[static_cast<size_t>(fila) * kLadoTerreno + x]; }
};

// Heights in world units, column index first: at(c, r) is the ground at
// x = c / 20, z = -r / 20.
struct Posiciones {
    std::vector<float> v = std::vector<float>(kLadoTerreno * kLadoTerreno, 0.0f);
    float& at(int c, int r) { return v[static_cast<size_t>(c) * kLadoTerreno + r]; }
    float at(int c, int r) const { return v[static_cast<size_t>(c) * kLadoTerreno + r]; }
    // The ground under a world point: column trunc(x * 20), row
    // trunc(-z * 20), held inside the table so a point past the edge reads
    // the edge.
    float alturaEn(float x, float z) const;
};

// A byte's height: byte / 30 - 1.6 (bytes 0..255 give -1.6 to 6.9).
float alturaByte(std::uint8_t b);

// Fills the whole height table from the image, the last row and column
// too (they read the image's own last row and column).
void llenarPosiciones(const TerrenoImagen& img, Posiciones& pos);

// The depth of a crater at cell distances x and y from its centre:
// sqrt(max(0, 200 - x^2 - y^2)) / 4, so 3.54 at the centre and 0 from
// sqrt(200) cells on.
float funcionCuadratica(float x, float y);

// One cut: the byte less h, truncated, or 0 when h is not below it.
std::uint8_t rebajarByte(std::uint8_t b, float h);

// Carves a crater centred where the meteor struck: for every cell within 14
// of the centre cell (trunc(x * 20), trunc(-z * 20)), each of its four
// corner bytes is cut by that cell's depth. Cells outside the image are
// skipped, so a strike near an edge carves only what exists.
void tallarCrater(TerrenoImagen& img, const Vertex& choque);

// The bytes a crater at `choque` may change: columns c0..c1 and rows
// r0..r1 (empty, c0 > c1, when it carves nothing).
struct RegionBytes {
    int c0 = 0, c1 = -1, r0 = 0, r1 = -1;
};
RegionBytes regionCrater(const Vertex& choque);

// One quad of the terrain mesh, cell (c, r): heights of its corners
// (c, r), (c, r + 1), (c + 1, r + 1), (c + 1, r), its colour
// (b1 / 256, b2 / 256, 1) and its unit normal (pointing up).
struct QuadTerreno {
    float x1, x2, z1, z2;
    float y1, y2, y3, y4;
    float color[3];
    float normal[3];
};
QuadTerreno quadTerreno(const TerrenoImagen& img, int c, int r);

// The terrain mesh as shared vertex arrays, 800 x 800 vertices with
// vertex (c, r) at index c * 800 + r. Drawn with flat shading, each quad
// takes its colour and normal from its last corner (c + 1, r), which holds
// exactly that quad's values; texture coordinates grow by kPasoTextura per
// column and per row, accumulated as the quads have them.
struct MallaTerreno {
    std::vector<float> posicion; // 3 per vertex
    std::vector<float> normal;   // 3 per vertex
    std::vector<float> color;    // 3 per vertex
    std::vector<float> textura;  // 2 per vertex
};
MallaTerreno mallaTerreno(const TerrenoImagen& img);
// Heights, normals and colours of the vertex columns [cDesde, cHasta)
// again from the image (after a crater); positions x, z and the texture
// coordinates do not change.
void rellenarMalla(const TerrenoImagen& img, MallaTerreno& m, int cDesde, int cHasta);
inline int indiceVertice(int c, int r) { return c * kLadoTerreno + r; }

// The texture coordinate step per cell: the terrain texture repeats
// about four times along each side.
const float kPasoTextura = 0.005f;
