// The heightmap reader: an uncompressed 24-bit BMP with a 40-byte
// information header, pixels straight after the 54 header bytes, rows from
// the bottom of the picture, each padded to a multiple of 4 bytes. Only
// the blue byte of each pixel is kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vessel3d {

struct BlueChannel {
    int rows = 0, columns = 0;
    std::vector<float> blue; // rows x columns, row 0 the bottom row of the picture
    float at(int row, int column) const { return blue[static_cast<size_t>(row) * columns + column]; }
};

// Reads the bytes of a BMP file. Anything else (a short or cut file, a
// different header size, depth, compression or pixel offset, a size of 0
// or a top-down picture) is refused with the reason in `error`.
std::optional<BlueChannel> leerBMP(const std::uint8_t* data, size_t size, std::string& error);

// The largest heightmap file read: 64 MiB, a 4096 x 4096 picture and more
// (a terrain uses at most 65536 of its pixels).
const std::size_t kMaxBMPBytes = std::size_t{64} << 20;

// Reads the file at path. A file that cannot be opened prints
// "Archivo no encontrado" on standard output and is refused; so is one
// that opens but cannot be read (a folder) or is larger than kMaxBMPBytes,
// with the reason in `error`.
std::optional<BlueChannel> cargarBMP(const std::string& path, std::string& error);

// The heightmap of a terrain of sizex x sizey cells, as the game reads it:
// cargarBMP, then a picture with fewer than sizex rows or sizey columns is
// refused. Every refusal's `error` starts with the path.
std::optional<BlueChannel> cargarHeightmap(const std::string& path, int sizex, int sizey, std::string& error);

} // namespace vessel3d
