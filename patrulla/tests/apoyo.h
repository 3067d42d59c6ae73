// Helpers of the unit tests: flat and sloped terrains built in memory.
#pragma once

#include <cstdint>

#include "Terreno.h"

// A terrain image of one byte everywhere.
inline TerrenoImagen imagenPlana(std::uint8_t b) {
    TerrenoImagen img;
    img.bytes.assign(img.bytes.size(), b);
    return img;
}

// The height table of a flat image of byte b (48 gives height 0).
inline Posiciones posicionesPlanas(std::uint8_t b) {
    Posiciones p;
    llenarPosiciones(imagenPlana(b), p);
    return p;
}
