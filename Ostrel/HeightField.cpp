/*
 * Turns a decoded picture into the game's ground: heights first, then flat squares cut into them,
 * then normals. checkHeightPicture must pass before buildHeightField, which reads 1024 x 1024
 * pixels without looking at the sizes again, and computeTerrainNormals must follow it so that the
 * slopes include the flat squares. isOverPad answers from the recorded pad centres and does not
 * look at heights.
 */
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
    // A shorter pitch would make a row's last pixels come from the next row: 1024 pixels of 3
    // bytes need at least 3072.
    if (p.pitch < p.width * p.bytesPerPixel)
        return "the height picture's rows are shorter than its width";
    return "";
}

static double pixelValue(const std::uint8_t* px, int bytes) {
    switch (bytes) {
    case 2: {
        std::uint16_t v;
        // Copied because the pixel may not lie on a 2-byte boundary; the value is in the machine's
        // own byte order.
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
        // Centres fall in 11..1010, so a square reaches from 1 to 1020 at most and stays inside
        // the grid.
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
    // Shrinking by r keeps something of half width r wholly on the pad: with r 2 and a centre at
    // 100, x must lie between 92 and 108. With r 10 or more nothing matches.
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

// Adds to what the normals hold, so they must be zero on entry, as the constructor leaves them.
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
