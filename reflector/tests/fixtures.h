// Files and helpers the reflector tests share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

// Writes a BMP: 8-bit with a grey palette (rows bottom first, grey[r][c]
// with r = 0 the bottom row), or other depths to check they are refused.
void writeGreyBmp(const std::string& path, const std::vector<std::vector<std::uint8_t>>& grey);
void writeBmpOfDepth(const std::string& path, int width, int height, int bitsPerPixel);

// The heightmap every World in the tests stands on: 120 x 120 samples of
// grey 51 (height 140).
constexpr int mapSide = 120;
constexpr std::uint8_t flatGrey = 51; // height 140 exactly
double flatHeight();

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace fixtures
