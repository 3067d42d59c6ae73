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

// Decodes a PNG and returns it as 8-bit RGBA (bytes R, G, B, A in memory),
// converting grey, palette and RGB pictures; null with the reason in error.
Superficie_ptr leerImagenRGBA(const std::uint8_t* datos, size_t tam, std::string& error);
Superficie_ptr leerImagenRGBA(const std::string& ruta, std::string& error);

// The bytes of a file; false when it cannot be opened or is over limite bytes.
bool leerArchivo(const std::string& ruta, std::vector<std::uint8_t>& bytes, size_t limite);
