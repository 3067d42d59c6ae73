/*
 * Lays the height field out as one row-major vertex array and cuts its cells into blocks drawn
 * with shared index patterns. Indices count from a block's first vertex, so writeTerrainVertices,
 * firstVertex and the pattern builders must all keep the same row stride, kFieldSize. For each
 * block, nearFirstOrder picks one of the four triangle orders, and trianglesOutsideParts can then
 * thin that pattern without disturbing its order.
 */
#include "TerrainMesh.h"

#include <algorithm>
#include <cmath>

#include "HeightField.h"

double texStart(int i) { return (i % 32) / 32.0; }
// The last cell of a period ends at 1, not at the wrapped 0: cell 31 runs from 31/32 to 1, where a
// 0 would squeeze the texture backwards into it.
double texEnd(int i) { return i % 32 == 31 ? 1.0 : ((i + 1) % 32) / 32.0; }

std::size_t TerrainChunk::firstVertex() const { return static_cast<std::size_t>(cellZ) * kFieldSize + cellX; }

std::vector<TerrainChunk> terrainChunks(const HeightField& f) {
    std::vector<TerrainChunk> chunks;
    const int last = kFieldSize - 1; // cells per side
    for (int cz0 = 0; cz0 < last; cz0 += kChunkCells)
        for (int cx0 = 0; cx0 < last; cx0 += kChunkCells) {
            TerrainChunk c;
            c.cellX = cx0;
            c.cellZ = cz0;
            c.cellsX = std::min(kChunkCells, last - cx0);
            c.cellsZ = std::min(kChunkCells, last - cz0);
            c.min[0] = static_cast<float>(cx0);
            c.min[2] = static_cast<float>(cz0);
            c.max[0] = static_cast<float>(cx0 + c.cellsX);
            c.max[2] = static_cast<float>(cz0 + c.cellsZ);
            c.min[1] = c.max[1] = f.height(cx0, cz0);
            // Both ends are included because 32 cells have 33 grid lines; heights on a shared edge
            // count in the boxes of both neighbours.
            for (int z = cz0; z <= cz0 + c.cellsZ; ++z)
                for (int x = cx0; x <= cx0 + c.cellsX; ++x) {
                    c.min[1] = std::min(c.min[1], f.height(x, z));
                    c.max[1] = std::max(c.max[1], f.height(x, z));
                }
            chunks.push_back(c);
        }
    return chunks;
}

void writeTerrainVertices(const HeightField& f, float* positions, std::int16_t* normals) {
    for (int z = 0; z < kFieldSize; ++z)
        for (int x = 0; x < kFieldSize; ++x) {
            *positions++ = static_cast<float>(x);
            *positions++ = f.height(x, z);
            *positions++ = static_cast<float>(z);
            const float* n = f.normal(x, z);
            for (int k = 0; k < 3; ++k) {
                // A sum of six unit vectors: each component within -6..6.
                const float v = std::clamp(n[k] / 6.0f, -1.0f, 1.0f);
                *normals++ = static_cast<std::int16_t>(std::lround(v * 32767.0f));
            }
        }
}

std::vector<TerrainIndex> blockTriangles(int w, int h, bool xDown, bool zDown) {
    std::vector<TerrainIndex> out;
    out.reserve(static_cast<size_t>(w) * h * 6);
    for (int row = 0; row < h; ++row)
        for (int column = 0; column < w; ++column) {
            // Only the order of the cells is reversed, not the corners within a triangle, so the
            // winding that back-face culling relies on is kept.
            const int z = zDown ? h - 1 - row : row, x = xDown ? w - 1 - column : column;
            const auto a = static_cast<TerrainIndex>(z * kFieldSize + x);
            // In a 32 x 32 block the largest index is 32 * 1024 + 32 = 32800, which fits 16
            // unsigned bits; blocks of 64 cells would reach 65600 and wrap.
            const auto b = static_cast<TerrainIndex>(a + kFieldSize + 1);
            out.insert(out.end(), {a, b, static_cast<TerrainIndex>(a + 1), a, static_cast<TerrainIndex>(a + kFieldSize), b});
        }
    return out;
}

std::vector<TerrainIndex> blockLines(int w, int h) {
    std::vector<TerrainIndex> out;
    out.reserve(static_cast<size_t>(w) * h * 4);
    for (int z = 0; z < h; ++z)
        for (int x = 0; x < w; ++x) {
            const auto a = static_cast<TerrainIndex>(z * kFieldSize + x);
            out.insert(out.end(), {a, static_cast<TerrainIndex>(a + kFieldSize + 1), a, static_cast<TerrainIndex>(a + kFieldSize)});
        }
    return out;
}

TerrainPatterns terrainPatterns() {
    TerrainPatterns p;
    const int narrow = (kFieldSize - 1) % kChunkCells; // 31
    for (int i = 0; i < 4; ++i) {
        // The bits must match TerrainChunk::pattern(): i = 1 is 31 cells wide and 32 down.
        const int w = i & 1 ? narrow : kChunkCells, h = i & 2 ? narrow : kChunkCells;
        for (int order = 0; order < 4; ++order) {
            const std::vector<TerrainIndex> t = blockTriangles(w, h, order & 1, order & 2);
            p.firstTriangle[i][order] = p.indices.size();
            // The count is the same in all four orders, 32 * 32 * 6 = 6144 for a full block, so
            // one entry per pattern is enough.
            p.triangleIndices[i] = t.size();
            p.indices.insert(p.indices.end(), t.begin(), t.end());
        }
        const std::vector<TerrainIndex> l = blockLines(w, h);
        p.firstLine[i] = p.indices.size();
        p.lineIndices[i] = l.size();
        p.indices.insert(p.indices.end(), l.begin(), l.end());
    }
    return p;
}

void trianglesOutsideParts(const TerrainIndex* indices, std::size_t count, PartMask hidden, std::vector<TerrainIndex>& out) {
    for (std::size_t t = 0; t + 2 < count; t += 3) {
        // Both triangles of a cell start at its (x, z) corner.
        const int first = indices[t], x = first % kFieldSize, z = first / kFieldSize;
        // A first vertex at x = 9, z = 17 within the block gives 17 / 8 * 4 + 9 / 8 = part 9.
        const int part = z / kPartCells * kPartsAcross + x / kPartCells;
        if (!(hidden >> part & 1))
            out.insert(out.end(), indices + t, indices + t + 3);
    }
}

int nearFirstOrder(const TerrainChunk& c, double eyeX, double eyeZ) {
    // The eye is compared with the block's middle: for cells 0 to 31 an eyeX of 40 is past 16, so
    // x falls from 31.
    const bool xDown = eyeX > c.cellX + c.cellsX / 2.0, zDown = eyeZ > c.cellZ + c.cellsZ / 2.0;
    return (xDown ? 1 : 0) | (zDown ? 2 : 0);
}
