#include "HeightPictureFile.h"

#include <SDL/SDL_image.h>

#include <cstring>
#include <vector>

bool pngHeaderSize(const std::uint8_t* b, std::size_t n, std::uint32_t& width, std::uint32_t& height) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n < 24 || std::memcmp(b, signature, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [](const std::uint8_t* p) {
        return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
    };
    width = be32(b + 16);
    height = be32(b + 20);
    return true;
}

std::string checkPngChunks(const std::uint8_t* b, std::size_t n) {
    std::size_t at = 8;
    while (true) {
        if (n - at < 12)
            return "the height picture is cut short";
        const std::size_t length = (std::size_t(b[at]) << 24) | (std::size_t(b[at + 1]) << 16) |
                                   (std::size_t(b[at + 2]) << 8) | b[at + 3];
        if (length > n - at - 12)
            return "the height picture is cut short";
        const bool end = std::memcmp(b + at + 4, "IEND", 4) == 0;
        at += 12 + length;
        if (end)
            return "";
    }
}

SurfacePtr readHeightPicture(SDL_RWops* rw, std::string& message) {
    if (rw == nullptr) {
        message = std::string("IMG_LoadPNG_RW: ") + SDL_GetError();
        return nullptr;
    }
    // The whole file, in blocks, up to the largest size taken.
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[65536];
    int got = 0;
    while ((got = SDL_RWread(rw, block, 1, sizeof block)) > 0 && bytes.size() <= kMaxHeightPictureBytes)
        bytes.insert(bytes.end(), block, block + got);
    SDL_RWclose(rw);
    if (bytes.size() > kMaxHeightPictureBytes) {
        message = "the height picture's file is larger than " + std::to_string(kMaxHeightPictureBytes >> 20) + " MB";
        return nullptr;
    }
    std::uint32_t w = 0, h = 0;
    if (pngHeaderSize(bytes.data(), bytes.size(), w, h)) {
        if (w > kMaxHeightPictureSide || h > kMaxHeightPictureSide) {
            message = "the height picture is " + std::to_string(w) + " x " + std::to_string(h) +
                      " pixels; at most " + std::to_string(kMaxHeightPictureSide) + " a side";
            return nullptr;
        }
        message = checkPngChunks(bytes.data(), bytes.size());
        if (!message.empty())
            return nullptr;
    }
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr s(memory ? IMG_LoadPNG_RW(memory) : nullptr);
    if (memory)
        SDL_RWclose(memory);
    if (!s) {
        message = std::string("IMG_LoadPNG_RW: ") + SDL_GetError();
        return nullptr;
    }
    std::string why = checkHeightPicture(viewOfSurface(*s));
    if (!why.empty()) {
        message = why;
        return nullptr;
    }
    return s;
}

HeightPicture viewOfSurface(const SDL_Surface& s) {
    HeightPicture p;
    p.pixels = static_cast<const std::uint8_t*>(s.pixels);
    p.width = s.w;
    p.height = s.h;
    p.pitch = s.pitch;
    p.bytesPerPixel = s.format ? s.format->BytesPerPixel : 0;
    return p;
}
