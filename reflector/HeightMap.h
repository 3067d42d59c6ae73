// The decoded heightmap picture: an 8-bit grey BMP, bottom row first.
#pragma once

#include <FreeImage.h>

#include <string>

class HeightMap {
public:
    // Larger pictures are refused (the terrain would not fit in memory).
    static constexpr unsigned maxSide = 2048;

    explicit HeightMap(const char* path);
    virtual ~HeightMap();
    HeightMap(const HeightMap&) = delete;
    HeightMap& operator=(const HeightMap&) = delete;

    // 0 when the picture could not be used.
    unsigned getWidth() const;
    unsigned getHeight() const;
    // The grey byte at a row (bottom row of the picture first) and column;
    // 0 outside the picture or without one.
    unsigned char getPixel(unsigned row, unsigned column) const;

    // Why the picture was refused; empty when it is in use.
    const std::string& getProblem() const { return problem; }

    // FreeImage's message handler: prints the message and the format name.
    static void printFreeImageError(FREE_IMAGE_FORMAT format, const char* message);

private:
    FIBITMAP* bitmap = nullptr;
    std::string problem;
};
