// Texture pictures decoded for upload: any picture FreeImage reads, turned
// into tightly packed 8-bit RGB rows (bottom row first, as GL takes them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TexturePixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb; // width * height * 3
};

// Largest side a texture may have: the game's pictures are at most 512, and
// a 2048 x 2048 picture already takes 16 MB while it is converted.
constexpr int kMaxTextureSide = 2048;

// Decodes a PNG file, or the same bytes from memory. Returns "" or why the
// picture cannot be used.
std::string readTexturePng(const std::string& path, TexturePixels& out);
std::string readTexturePngMemory(const std::uint8_t* data, std::size_t size, TexturePixels& out);
