// The terrain texture's pixels as RGBA bytes for GL, bottom row first.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <vector>

// Converts a surface of 1 to 4 bytes per pixel (each pixel split by the
// surface's format, palette included), rows from the last to the first.
// False for any other pixel size (with that size in `bpp`).
bool convertirRGBA(SDL_Surface* imagen, std::vector<std::uint8_t>& rgba, int& bpp);

#include <string>

// The largest texture side taken (pixels); the terrain's picture is 512.
constexpr int kLadoMaximoTextura = 2048;
// The largest picture file read: a 2048 x 2048 picture stored without
// compression, with room to spare.
constexpr std::size_t kBytesMaximosTextura = 32u << 20;

// Decodes the terrain picture from PNG bytes. Null, with the reason in
// `error`, when the bytes are not a whole PNG (every chunk inside the file,
// up to its end chunk), a side exceeds kLadoMaximoTextura (all checked
// before anything is decoded) or the decoder refuses it. The caller frees
// the surface.
SDL_Surface* cargarPNG(const std::uint8_t* datos, std::size_t tam, std::string& error);

// Reads the picture file whole (at most kBytesMaximosTextura) and decodes
// it as cargarPNG does; the reason in `error` starts with the file's name.
SDL_Surface* cargarTextura(const std::string& nombre, std::string& error);
