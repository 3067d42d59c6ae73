// An image as it goes to the graphics card: rows bottom-up, 24-bit BGR or
// 32-bit BGRA, tightly packed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct FIBITMAP;

struct ImagenTextura {
    int ancho = 0, alto = 0;
    int bytesPorPixel = 0; // 3 (BGR) or 4 (BGRA)
    std::vector<std::uint8_t> pixeles;
};

// Turns a loaded FreeImage bitmap of any type into 24 or 32 bits (32 when
// the image has an alpha channel). Answers false for an empty, oversized
// or unconvertible image.
bool prepararImagen(FIBITMAP* bitmap, ImagenTextura& salida);

// Reads a picture file (see LectorImagen.h: PNG, BMP or JPEG within the
// size limits) and prepares it. False, with the reason in `error`, when the
// file cannot be read.
bool leerImagen(const std::string& archivo, ImagenTextura& salida, std::string& error);
// The same from bytes in memory.
bool leerImagenMemoria(const std::uint8_t* datos, std::size_t tam, ImagenTextura& salida, std::string& error);

// The 32-bit image (`ancho` x `alto` pixels of four bytes) made `factor`
// times finer each way, each new pixel the linear filter's value at its
// centre, edges repeated as the textures clamp them. Sampled at the nearest
// pixel it shows the original under the linear filter, read at most half a
// new pixel (1 / (2 factor) of an old one) off along each axis. Empty when
// the sizes do not match the bytes or the result would pass `maximo` bytes.
std::vector<std::uint8_t> ampliarLineal(const std::vector<std::uint8_t>& rgba, int ancho, int alto, int factor,
                                        std::size_t maximo);
