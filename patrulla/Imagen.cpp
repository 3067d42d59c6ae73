#include "Imagen.h"

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Pictures are PNG files no larger than 4096 on a side and 2048 x 2048 in
// all (the largest the game uses), so a corrupt header cannot ask the
// decoder for gigabytes; files are read whole, up to 32 MB.
const int kLadoMaximo = 4096;
const long kPixelesMaximos = 2048L * 2048L;
const std::size_t kArchivoMaximo = 32u << 20;

Uint32 leerPixel(const SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch +
                     static_cast<size_t>(x) * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
    case 1:
        return *p;
    case 2: {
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

std::uint32_t grande32(const std::uint8_t* b) {
    return static_cast<std::uint32_t>(b[0]) << 24 | static_cast<std::uint32_t>(b[1]) << 16 |
           static_cast<std::uint32_t>(b[2]) << 8 | b[3];
}

// The PNG's own frame, checked before decoding: the size its header
// announces (refused when too large) and every chunk whole up to the end
// chunk. The decoder takes a chunk running past the end of the bytes for
// zeros to read, and a length of gigabytes keeps it busy for minutes.
bool pngAceptable(const std::uint8_t* d, std::size_t tam, const std::string& nombre, std::string& error) {
    static const std::uint8_t firma[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (tam < 24 || std::memcmp(d, firma, 8) != 0 || std::memcmp(d + 12, "IHDR", 4) != 0) {
        error = nombre + ": not a PNG picture";
        return false;
    }
    const std::uint32_t w = grande32(d + 16), h = grande32(d + 20);
    if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(kLadoMaximo) ||
        h > static_cast<std::uint32_t>(kLadoMaximo) || static_cast<long>(w) * static_cast<long>(h) > kPixelesMaximos) {
        error = nombre + ": a picture of " + std::to_string(w) + "x" + std::to_string(h) + " is not accepted";
        return false;
    }
    std::size_t i = 8;
    while (tam - i >= 12) {
        const std::uint32_t largo = grande32(d + i);
        if (largo > tam - i - 12)
            break;
        if (std::memcmp(d + i + 4, "IEND", 4) == 0)
            return true;
        i += 12 + static_cast<std::size_t>(largo);
    }
    error = nombre + ": the picture is cut short";
    return false;
}

bool leerDeMemoria(const void* datos, std::size_t tam, const std::string& nombre, int canales, Pixeles& p,
                   std::string& error) {
    const auto* d = static_cast<const std::uint8_t*>(datos);
    if (tam > kArchivoMaximo) {
        error = nombre + ": the file is too large";
        return false;
    }
    if (!pngAceptable(d, tam, nombre, error))
        return false;
    SDL_RWops* rw = SDL_RWFromConstMem(datos, static_cast<int>(tam));
    if (!rw) {
        error = nombre + ": " + SDL_GetError();
        return false;
    }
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
    size_t k = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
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
    std::FILE* f = std::fopen(ruta.c_str(), "rb");
    if (!f) {
        error = ruta + ": " + std::strerror(errno);
        return false;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t trozo[65536];
    std::size_t n;
    while ((n = std::fread(trozo, 1, sizeof trozo, f)) > 0 && bytes.size() <= kArchivoMaximo)
        bytes.insert(bytes.end(), trozo, trozo + n);
    std::fclose(f);
    if (bytes.size() > kArchivoMaximo) {
        error = ruta + ": the file is too large";
        return false;
    }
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
    for (int fila = 0; fila < kLadoTerreno; ++fila)
        std::memcpy(&img.byte(0, fila), &p.datos[static_cast<size_t>(fila) * p.ancho], kLadoTerreno);
    return true;
}

float razonGlifo(int ancho, int alto) {
    return alto > 0 ? static_cast<float>(ancho) / static_cast<float>(alto) : 0.0f;
}
