// The 1024 x 1024 height field read from a picture, its nine flattened
// squares (eight of them landing pads) and its vertex normals.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int kFieldSize = 1024;   // grid points along x and z, one unit apart
constexpr int kPadCount = 8;       // landing pads among the nine flat squares
constexpr int kFlatSquares = 9;
constexpr int kPadHalf = 10;       // a flat square covers centre +-10 (21 x 21 points)

struct LandingPad {
    std::int32_t cx = 0, cz = 0;   // centre, grid units
};

struct HeightField {
    // height[z][x] at index z * 1024 + x; one world unit per step.
    std::vector<float> heights;
    // Vertex normals, three floats each, the same layout; zero until computed.
    std::vector<float> normals;
    LandingPad pads[kPadCount];

    HeightField();
    float height(int x, int z) const { return heights[static_cast<size_t>(z) * kFieldSize + x]; }
    float& height(int x, int z) { return heights[static_cast<size_t>(z) * kFieldSize + x]; }
    const float* normal(int x, int z) const { return &normals[(static_cast<size_t>(z) * kFieldSize + x) * 3]; }
    static bool inside(int x, int z) { return x >= 0 && x < kFieldSize && z >= 0 && z < kFieldSize; }
};

// The decoded height picture as the image library gives it.
struct HeightPicture {
    const std::uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;          // bytes per row
    int bytesPerPixel = 0;
};

// Why a picture cannot give the height field, or "" when it can: it must
// hold at least 1024 x 1024 pixels of 1 to 4 bytes each, in rows of at least
// width x bytes.
std::string checkHeightPicture(const HeightPicture& picture);

// Heights from a picture that passed checkHeightPicture: the pixel value
// minus 200 (1 byte or the first of 4: that byte; 2 bytes: the 16-bit value;
// 3 bytes: b0 + 256 b1 + 65536 b2). Then, after seeding the random source
// with `seed`, nine squares of 21 x 21 points are flattened to their
// centre's height truncated toward zero, centres at rand % 1000 + 11 (x
// first); the first eight are the pads.
void buildHeightField(const HeightPicture& picture, HeightField& field, unsigned seed);

// True when (x, z) lies strictly inside some pad's square of half size 10 - r.
bool isOverPad(const HeightField& field, double x, double z, double r);

// Sums of unit face normals at each vertex (not normalised again): each
// cell adds its first triangle's normal twice to its (x, z) corner, both
// triangles' normals to (x + 1, z + 1), the first's x-slope to (x + 1, z)
// and the second's to (x, z + 1).
void computeTerrainNormals(HeightField& field);
