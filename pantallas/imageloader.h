// The game's own reader of 24-bit uncompressed BMP pictures (heightmaps).
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

struct Image {
    std::vector<unsigned char> pixels; // red, green, blue per pixel, rows in file order
    int width = 0;
    int height = 0;
};

// A picture the reader refuses; what() is one of the reader's messages.
class BitmapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a 24-bit BMP (Windows header of 40 bytes or OS/2 header of 12).
// Throws BitmapError with one of these texts:
//   "Could not find file", "Not a bitmap file", "Image is not 24 bits per pixel",
//   "Image is compressed", "Can't load OS/2 V2 bitmaps", "Can't load Windows V4 bitmaps",
//   "Can't load Windows V5 bitmaps", "Unknown bitmap format",
//   "Image file is truncated", "Image has no pixels", "Top-down bitmaps are not supported",
//   "Image is too large", "Bad pixel data offset".
Image readBitmap(const std::string& filename);

// Largest width or height accepted: the terrain keeps a height, a normal and
// a mesh vertex per pixel, so a heightmap beyond this would not fit.
constexpr int kMaxBitmapSide = 2048;
