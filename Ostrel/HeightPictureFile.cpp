#include "HeightPictureFile.h"

#include <SDL/SDL_image.h>

#include <cstring>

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

SurfacePtr readHeightPicture(SDL_RWops* rw, std::string& message) {
    if (rw == nullptr) {
        message = std::string("IMG_LoadPNG_RW: ") + SDL_GetError();
        return nullptr;
    }
    std::uint8_t head[24] = {};
    int got = SDL_RWread(rw, head, 1, sizeof head);
    std::uint32_t w = 0, h = 0;
    if (got == static_cast<int>(sizeof head) && pngHeaderSize(head, sizeof head, w, h) &&
        (w > kMaxHeightPictureSide || h > kMaxHeightPictureSide)) {
        SDL_RWclose(rw);
        message = "the height picture is " + std::to_string(w) + " x " + std::to_string(h) +
                  " pixels; at most " + std::to_string(kMaxHeightPictureSide) + " a side";
        return nullptr;
    }
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    SurfacePtr s(IMG_LoadPNG_RW(rw));
    SDL_RWclose(rw);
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
