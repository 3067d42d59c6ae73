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

// The picture converted to `bits` (24 or 32) per pixel; empty (after a line
// on standard output) when it cannot be read or converted.
Imagen cargarImagen(const char* nombre, unsigned int bits);
