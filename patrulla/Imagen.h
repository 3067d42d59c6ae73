// Reading the game's images through SDL_image into plain pixel rows,
// whatever the file's own pixel format: grey for the terrain, RGB or RGBA
// for the textures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Terreno.h"

struct SDL_Surface;

struct Pixeles {
    int ancho = 0, alto = 0;
    int canales = 0;                  // 1 grey, 3 RGB, 4 RGBA
    std::vector<std::uint8_t> datos;  // rows top to bottom, packed
};

// The surface's pixels as grey (canales 1), RGB (3) or RGBA (4). A grey
// value is the colour's luminance, exact for grey colours (a palette of
// greys gives back its own levels). canales 0 keeps RGBA when the surface
// has an alpha channel, else RGB. Returns false for an empty surface.
bool pixelesDeSuperficie(SDL_Surface* s, int canales, Pixeles& p);

// Reads a PNG file (or PNG bytes in memory); on failure returns false and
// sets `error` to a line naming the file and the cause. Files over 32 MB,
// pictures over 4096 on a side or 2048 x 2048 in all (refused from their
// header) and files whose chunks do not all fit up to the end chunk
// (refused as cut short) never reach the decoder.
bool leerImagen(const std::string& ruta, int canales, Pixeles& p, std::string& error);
bool leerImagenMemoria(const void* datos, std::size_t tam, int canales, Pixeles& p, std::string& error);

// The terrain bytes from a grey picture: it must be at least 800 x 800;
// a larger one gives its top-left 800 x 800.
bool terrenoDePixeles(const Pixeles& p, TerrenoImagen& img, std::string& error);

// The width-to-height ratio of a glyph picture (0 for a picture without
// height).
float razonGlifo(int ancho, int alto);
