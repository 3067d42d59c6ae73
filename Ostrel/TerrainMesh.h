// The terrain as vertex arrays: one vertex per grid point (position, and
// the normal divided by 6), drawn in square blocks of cells that are drawn,
// or left out, on their own. Every block of the same size uses the same
// indices, counted from its first vertex; its texture coordinates are made
// from the positions, (x - block x) / 32 and (z - block z) / 32, so the
// texture repeats every 32 cells without a seam, as the cells have them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct HeightField;

// Blocks of 32 x 32 cells, the texture's period (31 on the last row and
// column of the 1023 x 1023 cells).
constexpr int kChunkCells = 32;

// Indices count from a block's first vertex, in rows of 1024 vertices.
using TerrainIndex = std::uint16_t;

struct TerrainChunk {
    int cellX = 0, cellZ = 0, cellsX = 0, cellsZ = 0; // first cell and cell counts
    float min[3] = {0, 0, 0}, max[3] = {0, 0, 0};     // bounding box
    std::size_t firstVertex() const;
    // The block's indices among the shared patterns (see terrainPatterns).
    int pattern() const { return (cellsX < kChunkCells ? 1 : 0) + (cellsZ < kChunkCells ? 2 : 0); }
};

// The blocks, row by row, with their boxes.
std::vector<TerrainChunk> terrainChunks(const HeightField& field);

// Vertex (x, z) at index z * 1024 + x: x, height, z; and the normal
// divided by 6 as signed 16-bit fractions of 1 (GL maps -32767..32767 to
// -1..1; the steps of 1/32767 are far below what shading shows).
void writeTerrainVertices(const HeightField& field, float* positions, std::int16_t* normals);

// The indices of a block of w x h cells: two triangles per cell, (x, z),
// (x + 1, z + 1), (x + 1, z) and (x, z), (x, z + 1), (x + 1, z + 1); or,
// for the lines, the first two vertices of each triangle. Cells go row by
// row, by falling z when `zDown`, and along each row by falling x when
// `xDown`: the order that puts the cells nearest an eye first.
std::vector<TerrainIndex> blockTriangles(int w, int h, bool xDown = false, bool zDown = false);
std::vector<TerrainIndex> blockLines(int w, int h);

// The patterns: blocks of 32 or 31 cells across (pattern bit 0) and down
// (bit 1); the triangles in each of the four orders (order bit 0: x falling,
// bit 1: z falling), and the lines.
struct TerrainPatterns {
    std::vector<TerrainIndex> indices;
    std::size_t firstTriangle[4][4] = {}, triangleIndices[4] = {}; // [pattern][order]
    std::size_t firstLine[4] = {}, lineIndices[4] = {};
};
TerrainPatterns terrainPatterns();
// A block's parts of 8 x 8 cells (7 on the field's last row and column):
// part (i, j) holds the cells x - block x in [8 i, 8 i + 8) and z - block z
// in [8 j, 8 j + 8), bit 4 j + i of a part mask.
constexpr int kPartCells = 8;
constexpr int kPartsAcross = kChunkCells / kPartCells;
using PartMask = std::uint16_t;

// Appends to `out` the triangles of `indices` (a block's, as blockTriangles
// makes them, in that order) whose cell lies in no part of `hidden`.
void trianglesOutsideParts(const TerrainIndex* indices, std::size_t count, PartMask hidden, std::vector<TerrainIndex>& out);

// The order of a block's cells that puts those nearest the eye first.
int nearFirstOrder(const TerrainChunk& c, double eyeX, double eyeZ);

// The texture coordinate of a grid line at the start of a cell and at its end.
double texStart(int i);
double texEnd(int i);
