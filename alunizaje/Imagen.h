// Reading a picture for a texture with FreeImage, at the bit depth the
// texture upload expects (24-bit BGR or 32-bit BGRA rows, bottom row first).
#pragma once

#include <FreeImage.h>

#include <memory>

struct LiberarImagen {
    void operator()(FIBITMAP* b) const {
        if (b)
            FreeImage_Unload(b);
    }
};
using Imagen = std::unique_ptr<FIBITMAP, LiberarImagen>;

// A PNG or JPEG picture of at most 2048 pixels a side, converted to `bits`
// (24 or 32) per pixel; empty (after a line on standard output, with the
// reason when the file is of another kind, cut short or too large) when it
// cannot be read or converted.
Imagen cargarImagen(const char* nombre, unsigned int bits);
