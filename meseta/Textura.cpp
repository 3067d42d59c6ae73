#include "Textura.h"

#include <cstring>

bool convertirRGBA(SDL_Surface* imagen, std::vector<std::uint8_t>& rgba, int& bpp)
{
    bpp = imagen ? imagen->format->BytesPerPixel : 0;
    if (!imagen || bpp < 1 || bpp > 4)
        return false;
    if (SDL_MUSTLOCK(imagen) && SDL_LockSurface(imagen) != 0)
        return false;
    const int w = imagen->w, h = imagen->h;
    rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    std::size_t o = 0;
    for (int y = h - 1; y >= 0; --y) {
        const Uint8* fila = static_cast<const Uint8*>(imagen->pixels) + static_cast<std::size_t>(y) * imagen->pitch;
        for (int x = 0; x < w; ++x) {
            const Uint8* p = fila + static_cast<std::size_t>(x) * bpp;
            Uint32 pixel = 0;
            switch (bpp) {
            case 1: pixel = *p; break;
            case 2: {
                Uint16 v;
                std::memcpy(&v, p, sizeof v);
                pixel = v;
                break;
            }
            case 3: pixel = p[0] | (p[1] << 8) | (static_cast<Uint32>(p[2]) << 16); break;
            default: std::memcpy(&pixel, p, sizeof pixel); break;
            }
            SDL_GetRGBA(pixel, imagen->format, &rgba[o], &rgba[o + 1], &rgba[o + 2], &rgba[o + 3]);
            o += 4;
        }
    }
    if (SDL_MUSTLOCK(imagen))
        SDL_UnlockSurface(imagen);
    return true;
}

#include <SDL/SDL_image.h>

SDL_Surface* cargarPNG(const std::uint8_t* datos, std::size_t tam, std::string& error)
{
    static const std::uint8_t firma[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature, then the IHDR chunk: length, "IHDR", width, height (big-endian).
    if (!datos || tam < 24 || std::memcmp(datos, firma, 8) != 0 || std::memcmp(datos + 12, "IHDR", 4) != 0) {
        error = "no es una imagen PNG";
        return nullptr;
    }
    auto be32 = [&](std::size_t at) {
        return (static_cast<std::uint32_t>(datos[at]) << 24) | (static_cast<std::uint32_t>(datos[at + 1]) << 16) |
               (static_cast<std::uint32_t>(datos[at + 2]) << 8) | datos[at + 3];
    };
    std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(kLadoMaximoTextura) ||
        h > static_cast<std::uint32_t>(kLadoMaximoTextura)) {
        error = "imagen de " + std::to_string(w) + " x " + std::to_string(h) + " pixeles (el maximo es " +
                std::to_string(kLadoMaximoTextura) + " por lado)";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(datos, static_cast<int>(tam));
    SDL_Surface* s = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw)
        SDL_RWclose(rw);
    if (!s)
        error = IMG_GetError();
    return s;
}
