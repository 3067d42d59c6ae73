// The heightmap reader: the first byte of each pixel of the top-left
// 50 x 50 pixels of a BMP (row 0 at the top), and the texture picture
// brought to 8-bit RGBA.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct LiberarSuperficie {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Superficie_ptr = std::unique_ptr<SDL_Surface, LiberarSuperficie>;

// Reads the heightmap from BMP bytes. On success fills valores with 50 x 50
// values (valores[i * 50 + j] = image column i, row j) and returns true;
// otherwise returns false with the reason in error. The header is checked
// before the bytes reach SDL's reader: a truncated, corrupt or oversized
// file is refused, and so is a picture under 50 x 50 pixels.
bool leerMapaBMP(const std::uint8_t* datos, size_t tam, std::vector<std::uint8_t>& valores,
                 std::string& error);
// The same from a file ("no se pudo abrir" when it cannot be read).
bool leerMapaBMP(const std::string& ruta, std::vector<std::uint8_t>& valores, std::string& error);

// The ground's texture is 256 x 256 and one texel spans 5 units of ground;
// a picture up to 1024 a side (1 M pixels, 4 MB as RGBA) is still of use,
// a larger one is refused before it is decoded. Its file is read whole, up
// to 8 MB (a 1024 x 1024 RGBA picture stored without compression).
const std::uint32_t kPngLadoMaximo = 1024;
const std::uint64_t kPngPixelesMaximos = 1024u * 1024u;
const size_t kPngBytesMaximos = 8u << 20;

// Decodes a PNG and returns it as 8-bit RGBA (bytes R, G, B, A in memory),
// converting grey, palette and RGB pictures; null with the reason in error.
// The PNG's frame is checked first (platform::checkPng): a picture over the
// limits above, a chunk reaching past the end of the file or no IEND is
// refused with that check's reason.
Superficie_ptr leerImagenRGBA(const std::uint8_t* datos, size_t tam, std::string& error);
// The same from a file, read whole up to kPngBytesMaximos (the reason names
// the file when it cannot be read or is larger).
Superficie_ptr leerImagenRGBA(const std::string& ruta, std::string& error);
