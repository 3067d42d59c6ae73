// PNG pictures made in memory for the readers' tests.
#pragma once

#include <FreeImage.h>

#include <cstdint>
#include <functional>
#include <vector>

// A picture of w x h at 8 (grey), 24 or 32 bits, pixel (x, y) from `colour`
// as (r, g, b, a); y = 0 is the top row.
inline std::vector<std::uint8_t> makePng(int w, int h, int bpp,
                                         const std::function<void(int x, int y, std::uint8_t rgba[4])>& colour) {
    FIBITMAP* b = FreeImage_Allocate(w, h, bpp);
    if (bpp == 8) {
        RGBQUAD* pal = FreeImage_GetPalette(b);
        for (int i = 0; i < 256; ++i)
            pal[i].rgbRed = pal[i].rgbGreen = pal[i].rgbBlue = static_cast<BYTE>(i);
    }
    for (int y = 0; y < h; ++y) {
        BYTE* row = FreeImage_GetScanLine(b, h - 1 - y);
        for (int x = 0; x < w; ++x) {
            std::uint8_t c[4] = {0, 0, 0, 255};
            colour(x, y, c);
            if (bpp == 8) {
                row[x] = c[0];
            } else {
                BYTE* p = row + x * (bpp / 8);
                p[FI_RGBA_RED] = c[0];
                p[FI_RGBA_GREEN] = c[1];
                p[FI_RGBA_BLUE] = c[2];
                if (bpp == 32)
                    p[FI_RGBA_ALPHA] = c[3];
            }
        }
    }
    FIMEMORY* mem = FreeImage_OpenMemory();
    FreeImage_SaveToMemory(FIF_PNG, b, mem, 0);
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(mem, &data, &size);
    std::vector<std::uint8_t> out(data, data + size);
    FreeImage_CloseMemory(mem);
    FreeImage_Unload(b);
    return out;
}

// Rewrites the size in a PNG's header chunk (and the chunk's checksum), so
// the picture claims a size its data does not have.
inline void setPngSize(std::vector<std::uint8_t>& png, std::uint32_t w, std::uint32_t h) {
    auto put = [&](size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            png[at + k] = static_cast<std::uint8_t>(v >> (24 - 8 * k));
    };
    put(16, w);
    put(20, h);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 12; i < 29; ++i) { // chunk type and 13 data bytes
        crc ^= png[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    put(29, crc ^ 0xFFFFFFFFu);
}
