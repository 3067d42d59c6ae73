// The terrain texture's pixels as RGBA bytes for GL, bottom row first.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <vector>

// Converts a surface of 1 to 4 bytes per pixel (each pixel split by the
// surface's format, palette included), rows from the last to the first.
// False for any other pixel size (with that size in `bpp`).
bool convertirRGBA(SDL_Surface* imagen, std::vector<std::uint8_t>& rgba, int& bpp);
