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
    // Columns of vertices: every grid line, plus a copy of each line on a
    // 32-cell boundary (1 to 31 x 32) with coordinate 1 for the cell before it.
    std::vector<int> grid;      // vertex column -> grid line
    std::vector<int> startCol(kFieldSize), endCol(kFieldSize);
    for (int i = 0; i < kFieldSize; ++i) {
        if (i % 32 == 0 && i > 0) {
            endCol[i] = static_cast<int>(grid.size()); // coordinate 1
            grid.push_back(-i);
        }
        startCol[i] = static_cast<int>(grid.size());
        if (i % 32 != 0 || i == 0)
            endCol[i] = startCol[i];
        grid.push_back(i);
    }
    const int cols = static_cast<int>(grid.size());
    TerrainMesh m;
    const size_t verts = static_cast<size_t>(cols) * cols;
    m.positions.resize(verts * 3);
    m.normals.resize(verts * 3);
    m.texcoords.resize(verts * 2);
    for (int r = 0; r < cols; ++r) {
        int z = grid[r] < 0 ? -grid[r] : grid[r];
        double t = grid[r] < 0 ? 1.0 : texStart(z);
        for (int c = 0; c < cols; ++c) {
            int x = grid[c] < 0 ? -grid[c] : grid[c];
            double s = grid[c] < 0 ? 1.0 : texStart(x);
            size_t v = static_cast<size_t>(r) * cols + c;
            m.positions[v * 3] = static_cast<float>(x);
            m.positions[v * 3 + 1] = f.height(x, z);
            m.positions[v * 3 + 2] = static_cast<float>(z);
            const float* n = f.normal(x, z);
            for (int k = 0; k < 3; ++k)
                m.normals[v * 3 + k] = n[k] / 6.0f;
            m.texcoords[v * 2] = static_cast<float>(s);
            m.texcoords[v * 2 + 1] = static_cast<float>(t);
        }
    }
    auto index = [&](int row, int col) { return static_cast<std::uint32_t>(static_cast<size_t>(row) * cols + col); };
    const size_t cells = static_cast<size_t>(kFieldSize - 1) * (kFieldSize - 1);
    m.triangles.reserve(cells * 6);
    m.lines.reserve(cells * 4);
    const int last = kFieldSize - 1; // cells per side
    for (int cz0 = 0; cz0 < last; cz0 += kChunkCells)
        for (int cx0 = 0; cx0 < last; cx0 += kChunkCells) {
            TerrainChunk chunk;
            chunk.firstTriangle = static_cast<std::uint32_t>(m.triangles.size());
            chunk.firstLine = static_cast<std::uint32_t>(m.lines.size());
            chunk.min[0] = static_cast<float>(cx0);
            chunk.min[2] = static_cast<float>(cz0);
            chunk.max[0] = static_cast<float>(std::min(cx0 + kChunkCells, last));
            chunk.max[2] = static_cast<float>(std::min(cz0 + kChunkCells, last));
            chunk.min[1] = f.height(cx0, cz0);
            chunk.max[1] = chunk.min[1];
            for (int z = cz0; z < cz0 + kChunkCells && z < last; ++z)
                for (int x = cx0; x < cx0 + kChunkCells && x < last; ++x) {
                    std::uint32_t a = index(startCol[z], startCol[x]);     // (x, z)       (s0, t0)
                    std::uint32_t b = index(endCol[z + 1], endCol[x + 1]); // (x+1, z+1)   (s1, t1)
                    std::uint32_t c = index(startCol[z], endCol[x + 1]);   // (x+1, z)     (s1, t0)
                    std::uint32_t d = index(endCol[z + 1], startCol[x]);   // (x, z+1)     (s0, t1)
                    m.triangles.insert(m.triangles.end(), {a, b, c, a, d, b});
                    m.lines.insert(m.lines.end(), {a, b, a, d});
                    for (int k = 0; k < 4; ++k) {
                        float h = f.height(x + (k & 1), z + (k >> 1));
                        chunk.min[1] = std::min(chunk.min[1], h);
                        chunk.max[1] = std::max(chunk.max[1], h);
                    }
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
