// The terrain's levels of detail, apart from GL: the 799 x 799 cells in
// blocks of 32 x 32, each block drawn every frame at the coarsest level
// whose error stays under a bound in screen pixels.
//
// Level 0 is the full mesh: one flat quad per cell in filled mode, and in
// line mode every edge of the grid once (a shared edge is drawn by one of
// its two quads only). Level k joins 2^k x 2^k cells: its vertices lie on
// every 2^k-th grid line and carry the mean normal and colour of the cells
// around them, so a coarse patch lights as its cells do on average.
// Skirts (walls hanging under a block's sides) close the cracks where two
// blocks of different levels meet.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Terreno.h"

const int kBloque = 32;                                          // cells per block side
const int kBloquesLado = (kCeldasTerreno + kBloque - 1) / kBloque; // 25 (the last holds 31)
const int kNiveles = 6;                                          // steps 1, 2, 4, 8, 16, 32
// In line mode the edges along a grid line may be joined 2^u at a time,
// u < kUniones (1, 2, 4 or 8 cells to an edge).
const int kUniones = 4;

// The grid lines of a level: the multiples of its step below 799, then 799.
std::vector<int> lineasNivel(int nivel);

// A range of indices in an index list.
struct Rango {
    std::uint32_t desde = 0, cuantos = 0;
};

// Sides of a block, in the order their skirts are kept.
enum Lado { kIzquierda, kDerecha, kCerca, kLejos }; // c = c0, c = c1, r = r0, r = r1

struct Bloque {
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0; // cells [c0, c1) x [r0, r1); vertices c0..c1, r0..r1
    float min[3] = {}, max[3] = {};     // bounding box in world units
    // The largest height step between neighbouring vertices along x
    // (columns) and along z (rows), world units.
    float escalon[2] = {};
    // Largest height difference (world units) between the full mesh and
    // the level's surface over the block; never less than the finer
    // level's. error[0] is 0.
    std::array<float, kNiveles> error{};
    // Edges joined along the rows (index 0: lines along x) and along the
    // columns (1: lines along z), per join u: the largest height of a
    // skipped vertex off its joined edge, and the largest height change
    // along a joined edge; world units. [.][0] is 0 and the largest step.
    std::array<std::array<float, kUniones>, 2> desvio{}, subida{};
    // How deep its skirts hang: its own coarsest error and the largest of
    // its neighbours', so a wall reaches under any neighbour's edge.
    float falda = 0.0f;
};

// One level's vertices and its index list. Level 0 holds the grid of
// mallaTerreno, then one column of padding (so the attributes can be read
// one column further on, see kDesplazamientoLineas), then the skirts'
// lower vertices; a coarser level holds its own grid, then the skirts'.
struct NivelLOD {
    int paso = 1;
    std::vector<int> lineas; // its grid lines (both directions)
    MallaTerreno malla;
    // A block's cells and edges are drawn from patterns shared by all
    // blocks of the same shape, with indices counted from the block's
    // first vertex (its `base`, vertex (c0, r0)).
    std::vector<std::uint16_t> patrones;
    std::vector<int> base;                      // per block
    std::vector<Rango> celdas;                  // per block, in patrones: GL_QUADS at level 0, GL_TRIANGLES above
    // Level 0 only, per block and pair of joins (rows * kUniones +
    // columns), in patrones: GL_LINES.
    std::vector<std::array<Rango, kUniones * kUniones>> aristas;
    std::vector<std::uint32_t> indicesFalda;    // skirts, whole vertex numbers
    std::vector<std::array<Rango, 4>> faldas;   // per block and side, in indicesFalda: GL_TRIANGLES
    int verticesFalda = 0;                      // index of the first skirt vertex
    int indiceRejilla(int i, int j) const { return i * static_cast<int>(lineas.size()) + j; }
};

// Level 0's lines read the normal and colour of vertex (c + 1, r) at
// vertex (c, r): that is quad (c, r)'s, the quad that, drawn after its
// neighbour, owns the edges from (c, r) along both directions.
const int kDesplazamientoLineas = kLadoTerreno;

// Vertex ranges of a level changed by an update: grid [desde, hasta) and
// skirts [faldaDesde, faldaHasta), in vertices.
struct Cambio {
    int desde = 0, hasta = 0;
    int faldaDesde = 0, faldaHasta = 0;
};

class TerrenoLOD {
public:
    void construir(const TerrenoImagen& img);
    // After the bytes of columns c0..c1 and rows r0..r1 changed: refreshes
    // the vertices and blocks they reach; returns what changed per level.
    std::array<Cambio, kNiveles> actualizar(const TerrenoImagen& img, int c0, int c1, int r0, int r1);

    std::vector<Bloque> bloques; // index bc * kBloquesLado + br
    std::array<NivelLOD, kNiveles> niveles;

private:
    void rellenarNivel(int k, int iDesde, int iHasta);
    void medirBloque(int b);
    // Skirt depths and lower vertices of blocks [bDesde, bHasta).
    void calcularFaldas(int bDesde, int bHasta);
    std::array<std::vector<int>, kNiveles> faldaDesde_; // per level and block: its first skirt vertex
};

// ---------------------------------------------------------------- choosing

// What a frame needs to choose: the view, the pixels per world unit at eye
// depth 1 (half the viewport's height over tan(fovy / 2)), line or filled
// mode and fog.
struct VistaTerreno {
    std::array<float, 16> clip{};   // projection * model-view, column-major
    std::array<float, 16> modelo{}; // model-view (world to eye), column-major
    float focal = 415.69f;
    bool lineas = false;
    bool niebla = false;
    // The craft's spot light (GL_LIGHT3, 30 degrees about the vertical):
    // where it stands; the ground it lights is drawn in full, since its
    // sharp rim would not survive lighting at coarse vertices.
    float foco[3] = {0.0f, -1e9f, 0.0f};
};

// How a block is drawn in a frame.
const std::int8_t kNoDibujar = -2; // outside the view, or all fog
const std::int8_t kLineas = -1;    // level 0 as lines
// (0..5: filled at that level)

// Bounds of the fast path, in screen pixels (for a block at its nearest
// point to the eye, up to twice that in the corners of the view): a
// level's height error projects to at most kErrorPixeles and its cells to
// at most kCeldaPixeles across, so shapes move by at most 2 pixels and the
// light, taken at the vertices, changes only over 6 pixels or more. In
// line mode a block whose grid lines lie closer than kRejillaPixeles on
// screen (in one direction at least) reads as a solid surface, every pixel
// crossed by a line, and is drawn filled; a coarser grid is drawn as
// lines, every grid line of it, with edges joined along a line as long as
// the joined edge stays within kErrorPixeles of the cells' edges and at
// most kCeldaPixeles long (elegirUniones).
const float kErrorPixeles = 2.0f;
const float kCeldaPixeles = 6.0f;
const float kRejillaPixeles = 1.5f;
// Eye depth from which the fog (EXP2, density 0.1) leaves under half a
// colour level of the ground: exp(-(0.1 z)^2) < 1 / 510 from z = 24.97.
const float kNieblaOpaca = 25.0f;
// tan(30 degrees): the spot light's circle on the ground is this times its height over it.
const float kTanFoco = 0.5774f;

// Which blocks' boxes reach into the view volume of a clip matrix.
std::vector<bool> bloquesEnVista(const std::vector<Bloque>& bloques, const std::array<float, 16>& clip);

std::vector<std::int8_t> elegirNiveles(const std::vector<Bloque>& bloques, const VistaTerreno& vista);

// For a block drawn as lines, the joins along its rows and its columns:
// the largest whose joined edges stay within kErrorPixeles of the grid
// they stand for and at most kCeldaPixeles long on screen (the light,
// taken at the first vertex of an edge, changes only over as much). Far
// away and at grazing angles an edge along the view covers under a pixel:
// there several join into one of a few pixels.
std::array<int, 2> elegirUniones(const Bloque& b, const VistaTerreno& vista);
inline int indiceUniones(const std::array<int, 2>& u) { return u[0] * kUniones + u[1]; }
