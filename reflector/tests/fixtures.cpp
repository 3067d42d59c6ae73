/*
 * Builds uncompressed BMP files byte by byte and puts the tests' shared heightmap into the working
 * folder. Both BMP writers go through one builder, which lays out the header, the palette and the
 * padded rows, and then through writeFile. A global test environment, registered during static
 * initialisation, writes the map before the first test runs. The map has a relative name, so the
 * tests must stay in the working folder they started in.
 */
#include "fixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace fixtures {

namespace {

void put16(std::vector<std::uint8_t>& b, unsigned v)
{
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

std::vector<std::uint8_t> bmp(int width, int height, int bpp,
                              const std::vector<std::vector<std::uint8_t>>* grey)
{
    // Each row is padded to a multiple of 4 bytes: 5 pixels at 8 bits are 40 bits, (40 + 31) / 32
    // = 2 words, so 8 bytes.
    const std::uint32_t rowBytes = ((static_cast<std::uint32_t>(width) * bpp + 31) / 32) * 4;
    const std::uint32_t colours = bpp <= 8 ? (1u << bpp) : 0;
    const std::uint32_t offset = 14 + 40 + colours * 4;
    std::vector<std::uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    put32(b, offset + rowBytes * static_cast<std::uint32_t>(height));
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, static_cast<std::uint32_t>(width));
    put32(b, static_cast<std::uint32_t>(height));
    put16(b, 1);
    put16(b, static_cast<unsigned>(bpp));
    put32(b, 0);
    put32(b, rowBytes * static_cast<std::uint32_t>(height));
    put32(b, 2835);
    put32(b, 2835);
    put32(b, colours);
    put32(b, 0);
    for (std::uint32_t i = 0; i < colours; ++i) {
        // Spreads the palette evenly from 0 to 255. At 8 bits entry i is grey i, so a pixel's
        // index is also its grey value; at 4 bits entry 5 is grey 85.
        const std::uint8_t g = static_cast<std::uint8_t>(i * 255 / (colours - 1));
        b.insert(b.end(), {g, g, g, 0});
    }
    for (int r = 0; r < height; ++r) {
        std::vector<std::uint8_t> row(rowBytes, 0xEE); // padding that must never be read
        for (int c = 0; c < width; ++c) {
            if (grey && bpp == 8)
                row[static_cast<size_t>(c)] = (*grey)[static_cast<size_t>(r)][static_cast<size_t>(c)];
            else if (bpp == 24)
                row[static_cast<size_t>(c) * 3] = row[static_cast<size_t>(c) * 3 + 1] =
                    row[static_cast<size_t>(c) * 3 + 2] = 100;
        }
        // Below 8 bits several pixels share a byte, so whole rows get one pattern: index 5 twice
        // per byte at 4 bits.
        if (bpp < 8)
            std::fill(row.begin(), row.end(), 0x55);
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

} // namespace

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void writeGreyBmp(const std::string& path, const std::vector<std::vector<std::uint8_t>>& grey)
{
    const int height = static_cast<int>(grey.size());
    // The first row sets the width, so the other rows must be at least as long.
    const int width = height ? static_cast<int>(grey[0].size()) : 0;
    writeFile(path, bmp(width, height, 8, &grey));
}

void writeBmpOfDepth(const std::string& path, int width, int height, int bitsPerPixel)
{
    writeFile(path, bmp(width, height, bitsPerPixel, nullptr));
}

double flatHeight()
{
    return flatGrey * 700.0f / 255.0f;
}

namespace {

// Written before any test builds the World, which reads "hmap.bmp" from the
// working folder. No textures, models or font are there: the game runs
// without them, as it does when they are missing.
class WorldFiles : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::vector<std::vector<std::uint8_t>> grey(mapSide, std::vector<std::uint8_t>(mapSide, flatGrey));
        writeGreyBmp("hmap.bmp", grey);
        for (const char* name : {"X.3ds", "Tie.3ds", "x.png", "tie.png", "lunita.jpg", "korvane.jpg"})
            std::remove(name);
    }
};

// GoogleTest takes ownership of the environment and deletes it, so nothing here may.
const auto* const worldFiles = ::testing::AddGlobalTestEnvironment(new WorldFiles);

} // namespace

} // namespace fixtures
