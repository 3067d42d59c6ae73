/*
 * Turns PNG data into an SDL surface, and a surface into RGBA bytes. cargarTextura reads the file
 * and hands its bytes to cargarPNG, which checks them before the decoder sees them; a failure at
 * either step comes back as null with the reason in error. convertirRGBA works on a surface it is
 * given and neither keeps nor frees it.
 */
#include "Textura.h"

#include <climits>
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
        // Rows are stepped by pitch, which can exceed w * bpp: a 24-bit row of 3 pixels holds 9
        // bytes but may take up 12.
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
            // Low byte first: the bytes 1, 2, 3 give 0x030201.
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

#include "checked_read.h"

SDL_Surface* cargarPNG(const std::uint8_t* datos, std::size_t tam, std::string& error)
{
    error = platform::checkPng(datos, tam, kLadoMaximoTextura,
                               static_cast<std::uint64_t>(kLadoMaximoTextura) * kLadoMaximoTextura);
    if (!error.empty())
        return nullptr;
    if (tam > static_cast<std::size_t>(INT_MAX)) {
        error = "the file is too large";
        return nullptr;
    }
    // The stream reads datos in place, so the bytes must outlive the decoding. Its size is an int,
    // hence the check against INT_MAX.
    SDL_RWops* rw = SDL_RWFromConstMem(datos, static_cast<int>(tam));
    SDL_Surface* s = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw)
        SDL_RWclose(rw);
    if (!s)
        error = IMG_GetError();
    return s;
}

SDL_Surface* cargarTextura(const std::string& nombre, std::string& error)
{
    std::vector<std::uint8_t> bytes;
    if (!platform::readWholeFile(nombre, kBytesMaximosTextura, bytes, error))
        return nullptr;
    SDL_Surface* s = cargarPNG(bytes.data(), bytes.size(), error);
    if (!s)
        error = nombre + ": " + error;
    return s;
}
