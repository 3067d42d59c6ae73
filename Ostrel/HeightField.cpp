#include "HeightField.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Random.h"

HeightField::HeightField()
    : heights(static_cast<size_t>(kFieldSize) * kFieldSize, 0.0f),
      normals(static_cast<size_t>(kFieldSize) * kFieldSize * 3, 0.0f) {}

std::string checkHeightPicture(const HeightPicture& p) {
    if (p.pixels == nullptr || p.width <= 0 || p.height <= 0)
        return "the height picture has no pixels";
    if (p.bytesPerPixel < 1 || p.bytesPerPixel > 4)
        return "the height picture has " + std::to_string(p.bytesPerPixel * 8) +
               " bits per pixel; it needs 8 to 32";
    if (p.width < kFieldSize || p.height < kFieldSize)
        return "the height picture is " + std::to_string(p.width) + " x " + std::to_string(p.height) +
               " pixels; it needs at least 1024 x 1024";
    if (p.pitch < p.width * p.bytesPerPixel)
        return "the height picture's rows are shorter than its width";
    return "";
}

static double pixelValue(const std::uint8_t* px, int bytes) {
    switch (bytes) {
    case 2: {
        std::uint16_t v;
        std::memcpy(&v, px, 2);
        return v;
    }
    case 3:
        return px[0] + 256.0 * px[1] + 65536.0 * px[2];
    case 1:
    case 4:
        return px[0];
    default:
        return 0;
    }
}

void buildHeightField(const HeightPicture& p, HeightField& field, unsigned seed) {
    for (int z = 0; z < kFieldSize; ++z) {
        const std::uint8_t* row = p.pixels + static_cast<size_t>(z) * p.pitch;
        for (int x = 0; x < kFieldSize; ++x)
            field.height(x, z) = static_cast<float>(pixelValue(row + static_cast<size_t>(x) * p.bytesPerPixel,
                                                               p.bytesPerPixel) - 200.0);
    }
    gameSrand(seed);
    for (int i = 0; i < kFlatSquares; ++i) {
        int cx = gameRand() % 1000 + 11;
        int cz = gameRand() % 1000 + 11;
        float v = std::trunc(field.height(cx, cz));
        for (int z = cz - kPadHalf; z <= cz + kPadHalf; ++z)
            for (int x = cx - kPadHalf; x <= cx + kPadHalf; ++x)
                field.height(x, z) = v;
        if (i < kPadCount)
            field.pads[i] = {cx, cz};
    }
}

bool isOverPad(const HeightField& field, double x, double z, double r) {
    double half = kPadHalf - r;
    for (const LandingPad& pad : field.pads)
        if (pad.cx - half < x && x < pad.cx + half && pad.cz - half < z && z < pad.cz + half)
            return true;
    return false;
}

namespace {
void addUnit(HeightField& f, int x, int z, double nx, double ny, double nz) {
    double len = std::sqrt(nx * nx + ny * ny + nz * nz); // ny is 1, never zero
    float* n = &f.normals[(static_cast<size_t>(z) * kFieldSize + x) * 3];
    n[0] += static_cast<float>(nx / len);
    n[1] += static_cast<float>(ny / len);
    n[2] += static_cast<float>(nz / len);
}
} // namespace

void computeTerrainNormals(HeightField& f) {
    for (int i = 0; i + 1 < kFieldSize; ++i)
        for (int j = 0; j + 1 < kFieldSize; ++j) {
            double h00 = f.height(j, i), h01 = f.height(j + 1, i);
            double h10 = f.height(j, i + 1), h11 = f.height(j + 1, i + 1);
            // (i, j) is row i, column j: x = j, z = i.
            addUnit(f, j, i, h00 - h01, 1, h01 - h11);
            addUnit(f, j, i, h00 - h01, 1, h01 - h11);
            addUnit(f, j + 1, i + 1, h00 - h01, 1, h01 - h11);
            addUnit(f, j + 1, i + 1, h10 - h11, 1, h00 - h10);
            addUnit(f, j + 1, i, h00 - h01, 1, 0);
            addUnit(f, j, i + 1, h10 - h11, 1, h00 - h10);
        }
}

double texStart(int i) { return (i % 32) / 32.0; }
double texEnd(int i) { return i % 32 == 31 ? 1.0 : ((i + 1) % 32) / 32.0; }

TerrainMesh buildTerrainMesh(const HeightField& f) {
    // Blocks of 32 x 32 cells, the texture's period: each block has its own
    // (33 x 33) corners, with coordinates 0 at its first corner and 1 at its
    // last, so blocks join without a seam and each draws from a compact
    // range of vertices.
    TerrainMesh m;
    const int last = kFieldSize - 1; // cells per side
    const size_t cells = static_cast<size_t>(last) * last;
    m.triangles.reserve(cells * 6);
    m.lines.reserve(cells * 4);
    for (int cz0 = 0; cz0 < last; cz0 += kChunkCells)
        for (int cx0 = 0; cx0 < last; cx0 += kChunkCells) {
            const int cw = std::min(kChunkCells, last - cx0), ch = std::min(kChunkCells, last - cz0);
            TerrainChunk chunk;
            chunk.firstVertex = static_cast<std::uint32_t>(m.positions.size() / 3);
            chunk.vertexCount = static_cast<std::uint32_t>((cw + 1) * (ch + 1));
            chunk.firstTriangle = static_cast<std::uint32_t>(m.triangles.size());
            chunk.firstLine = static_cast<std::uint32_t>(m.lines.size());
            chunk.min[0] = static_cast<float>(cx0);
            chunk.min[2] = static_cast<float>(cz0);
            chunk.max[0] = static_cast<float>(cx0 + cw);
            chunk.max[2] = static_cast<float>(cz0 + ch);
            chunk.min[1] = chunk.max[1] = f.height(cx0, cz0);
            for (int z = cz0; z <= cz0 + ch; ++z)
                for (int x = cx0; x <= cx0 + cw; ++x) {
                    const float h = f.height(x, z);
                    m.positions.insert(m.positions.end(), {static_cast<float>(x), h, static_cast<float>(z)});
                    const float* n = f.normal(x, z);
                    m.normals.insert(m.normals.end(), {n[0] / 6.0f, n[1] / 6.0f, n[2] / 6.0f});
                    m.texcoords.insert(m.texcoords.end(), {(x - cx0) / 32.0f, (z - cz0) / 32.0f});
                    chunk.min[1] = std::min(chunk.min[1], h);
                    chunk.max[1] = std::max(chunk.max[1], h);
                }
            auto index = [&](int x, int z) {
                return chunk.firstVertex + static_cast<std::uint32_t>((z - cz0) * (cw + 1) + (x - cx0));
            };
            for (int z = cz0; z < cz0 + ch; ++z)
                for (int x = cx0; x < cx0 + cw; ++x) {
                    std::uint32_t a = index(x, z), b = index(x + 1, z + 1), c = index(x + 1, z), d = index(x, z + 1);
                    m.triangles.insert(m.triangles.end(), {a, b, c, a, d, b});
                    m.lines.insert(m.lines.end(), {a, b, a, d});
                }
            chunk.triangleIndices = static_cast<std::uint32_t>(m.triangles.size()) - chunk.firstTriangle;
            chunk.lineIndices = static_cast<std::uint32_t>(m.lines.size()) - chunk.firstLine;
            m.chunks.push_back(chunk);
        }
    return m;
}

std::size_t terrainCellIndex(int x, int z) {
    const int last = kFieldSize - 1;
    const int perRow = (last + kChunkCells - 1) / kChunkCells;
    const int cx0 = x / kChunkCells * kChunkCells, cz0 = z / kChunkCells * kChunkCells;
    const int chunkWidth = std::min(kChunkCells, last - cx0);
    // Cells of all chunks before this one.
    std::size_t before = 0;
    for (int c = 0; c < (z / kChunkCells) * perRow + x / kChunkCells; ++c) {
        int ccx = c % perRow * kChunkCells, ccz = c / perRow * kChunkCells;
        before += static_cast<std::size_t>(std::min(kChunkCells, last - ccx)) * std::min(kChunkCells, last - ccz);
    }
    return before + static_cast<std::size_t>(z - cz0) * chunkWidth + (x - cx0);
}
