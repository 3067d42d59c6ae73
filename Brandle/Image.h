// A decoded picture, rows in the order the decoder delivers them (the
// image library gives the bottom row first). Decoding touches no GL state,
// so it may run on the loader thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class PixelLayout { BGRA, RGBA, RGB, Grey };

struct Image {
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
    PixelLayout layout = PixelLayout::BGRA;

    bool valid() const { return !pixels.empty() && width != 0 && height != 0; }
    int bytesPerPixel() const;
};

// The largest picture the game accepts, in pixels (8192 × 8192).
constexpr unsigned long long kMaxImagePixels = 8192ull * 8192ull;

enum ImageMode { ImageColour32 = 0, ImageGrey8 = 1 };

// Decodes any file the image library knows (TGA through our own reader),
// printing the file's name and type; an unreadable file gives an empty image.
Image loadImage(const std::string& path, int mode);
