/*
 * Turns PNG bytes, from a file or from memory, into packed rows of 1, 3 or 4 channels. Both entry
 * points meet in leerDeMemoria, which checks size and structure before SDL_image decodes, then has
 * pixelesDeSuperficie convert the surface and frees it. Failures travel back as false plus an
 * error line. Terrain goes one step further: its grey picture is cropped into a TerrenoImagen.
 */
#include "Imagen.h"

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <cstring>

#include "checked_read.h"

namespace {

// Pictures are PNG files no larger than 4096 on a side and 2048 x 2048 in
// all (the largest the game uses), so a corrupt header cannot ask the
// decoder for gigabytes; files are read whole, up to 32 MB.
const std::uint32_t kLadoMaximo = 4096;
// This limits the area on top of the side limit: 3000 x 1500 has sides under 4096, but its
// 4,500,000 pixels exceed the 4,194,304 allowed.
const std::uint64_t kPixelesMaximos = 2048u * 2048u;
const std::size_t kArchivoMaximo = 32u << 20;

Uint32 leerPixel(const SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch +
                     static_cast<size_t>(x) * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
    case 1:
        return *p;
    case 2: {
        // Copied with memcpy because a row's start need not be aligned for a 16-bit read; the
        // 4-byte case does the same.
        Uint16 v;
        std::memcpy(&v, p, 2);
        return v;
    }
    case 3:
        if (SDL_BYTEORDER == SDL_BIG_ENDIAN)
            return static_cast<Uint32>(p[0]) << 16 | static_cast<Uint32>(p[1]) << 8 | p[2];
        return static_cast<Uint32>(p[0]) | static_cast<Uint32>(p[1]) << 8 | static_cast<Uint32>(p[2]) << 16;
    default: {
        Uint32 v;
        std::memcpy(&v, p, 4);
        return v;
    }
    }
}

bool leerDeMemoria(const void* datos, std::size_t tam, const std::string& nombre, int canales, Pixeles& p,
                   std::string& error) {
    const auto* d = static_cast<const std::uint8_t*>(datos);
    // The cap also keeps `tam` within an int, which SDL_RWFromConstMem takes below.
    if (tam > kArchivoMaximo) {
        error = nombre + ": the file is larger than " + std::to_string(kArchivoMaximo) + " bytes";
        return false;
    }
    // The PNG's frame first: the decoder trusts a chunk's length and would
    // read on past the end of the bytes, or allocate what a header asks.
    const std::string marco = platform::checkPng(d, tam, kLadoMaximo, kPixelesMaximos);
    if (!marco.empty()) {
        error = nombre + ": " + marco;
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(datos, static_cast<int>(tam));
    if (!rw) {
        error = nombre + ": " + SDL_GetError();
        return false;
    }
    // The 1 makes SDL_image close `rw` itself, also when decoding fails, so no path here frees it.
    // The surface belongs to this function.
    SDL_Surface* s = IMG_LoadTyped_RW(rw, 1, const_cast<char*>("PNG"));
    if (!s) {
        error = nombre + ": " + IMG_GetError();
        return false;
    }
    const bool ok = pixelesDeSuperficie(s, canales, p);
    SDL_FreeSurface(s);
    if (!ok)
        error = nombre + ": no pixels";
    return ok;
}

} // namespace

bool pixelesDeSuperficie(SDL_Surface* s, int canales, Pixeles& p) {
    if (!s || s->w <= 0 || s->h <= 0 || !s->pixels || !s->format)
        return false;
    const int bpp = s->format->BytesPerPixel;
    // A pitch shorter than a row of pixels would make the row reads below run past the surface's
    // data.
    if (bpp < 1 || bpp > 4 || s->pitch < s->w * bpp)
        return false;
    if (canales == 0)
        canales = s->format->Amask ? 4 : 3;
    p.ancho = s->w;
    p.alto = s->h;
    p.canales = canales;
    p.datos.assign(static_cast<size_t>(s->w) * s->h * canales, 0);
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0)
        return false;
    // Rows already laid out as R, G, B (and A) bytes are copied whole.
    const SDL_PixelFormat* f = s->format;
    // In little-endian order a red mask of 0xFF means red is the first byte in memory. A palette
    // surface has no such masks, so it takes the slow path, where SDL_GetRGBA looks its colours
    // up.
    const bool enOrden = SDL_BYTEORDER == SDL_LIL_ENDIAN && bpp == canales && f->Rmask == 0xFFu &&
                         f->Gmask == 0xFF00u && f->Bmask == 0xFF0000u &&
                         f->Amask == (canales == 4 ? 0xFF000000u : 0u);
    if (enOrden) {
        const size_t fila = static_cast<size_t>(s->w) * canales;
        for (int y = 0; y < s->h; ++y)
            std::memcpy(&p.datos[static_cast<size_t>(y) * fila], static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                        fila);
        if (SDL_MUSTLOCK(s))
            SDL_UnlockSurface(s);
        return true;
    }
    size_t k = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            // For a surface without alpha SDL_GetRGBA gives 255, so a request for 4 channels
            // yields opaque pixels.
            SDL_GetRGBA(leerPixel(s, x, y), s->format, &r, &g, &b, &a);
            if (canales == 1) {
                // Weights summing to 256: a grey colour keeps its level.
                p.datos[k++] = static_cast<std::uint8_t>((77 * r + 150 * g + 29 * b) >> 8);
            } else {
                p.datos[k++] = r;
                p.datos[k++] = g;
                p.datos[k++] = b;
                if (canales == 4)
                    p.datos[k++] = a;
            }
        }
    if (SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);
    return true;
}

bool leerImagen(const std::string& ruta, int canales, Pixeles& p, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!platform::readWholeFile(ruta, kArchivoMaximo, bytes, error))
        return false;
    return leerDeMemoria(bytes.data(), bytes.size(), ruta, canales, p, error);
}

bool leerImagenMemoria(const void* datos, std::size_t tam, int canales, Pixeles& p, std::string& error) {
    return leerDeMemoria(datos, tam, "image in memory", canales, p, error);
}

bool terrenoDePixeles(const Pixeles& p, TerrenoImagen& img, std::string& error) {
    if (p.canales != 1 || p.ancho < kLadoTerreno || p.alto < kLadoTerreno) {
        error = "the terrain image is " + std::to_string(p.ancho) + "x" + std::to_string(p.alto) +
                ", it needs at least 800x800";
        return false;
    }
    // Source rows are p.ancho bytes apart but only kLadoTerreno bytes of each are kept: in a
    // picture 1024 wide, row 2 is read from offset 2048 and its last 224 bytes are dropped. This
    // relies on one byte per pixel, hence the channel check above.
    for (int fila = 0; fila < kLadoTerreno; ++fila)
        std::memcpy(&img.byte(0, fila), &p.datos[static_cast<size_t>(fila) * p.ancho], kLadoTerreno);
    return true;
}

float razonGlifo(int ancho, int alto) {
    return alto > 0 ? static_cast<float>(ancho) / static_cast<float>(alto) : 0.0f;
}
