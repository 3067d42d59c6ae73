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
// Largest texture file read: a 2048 x 2048 picture of 32 bits stored
// without compression takes a little over 16 MB.
constexpr std::size_t kMaxTextureBytes = 24u * 1024 * 1024;

// Decodes a PNG file (read whole, its frame checked before FreeImage sees
// it), or the same bytes from memory. Returns "" or why the picture cannot
// be used (for a file: "<path>: why").
std::string readTexturePng(const std::string& path, TexturePixels& out);
std::string readTexturePngMemory(const std::uint8_t* data, std::size_t size, TexturePixels& out);
