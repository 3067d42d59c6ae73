// Builds BMP heightmap bytes for the tests and the fuzz seeds.
#pragma once

#include <cstdint>
#include <vector>

namespace vessel3d {

// A 24-bit bottom-up BMP; pixel (row, column) has blue = blue(row, column),
// green 200 and red 100.
template <typename F>
std::vector<std::uint8_t> makeBMP(int width, int height, F blue)
{
    const std::uint32_t row = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    std::vector<std::uint8_t> b;
    auto put16 = [&](unsigned v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto put32 = [&](std::uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    b.push_back('B');
    b.push_back('M');
    put32(54 + row * height);
    put32(0);
    put32(54);
    put32(40);
    put32(static_cast<std::uint32_t>(width));
    put32(static_cast<std::uint32_t>(height));
    put16(1);
    put16(24);
    put32(0);
    put32(row * height);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            b.push_back(static_cast<std::uint8_t>(blue(r, c)));
            b.push_back(200);
            b.push_back(100);
        }
        for (std::uint32_t p = static_cast<std::uint32_t>(width) * 3; p < row; ++p)
            b.push_back(0xEE);
    }
    return b;
}

} // namespace vessel3d
