// Reading the game's pictures (textures and the height image) from outside
// files. Only the kinds of picture the game's own files are (PNG, BMP and
// JPEG) reach the picture library, each checked by its header first: its
// kind by its first bytes, its size against the limits below and, for a
// PNG, its whole chunk frame. Anything else is refused with a reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct FIBITMAP;

struct LiberaBitmapFI {
    void operator()(FIBITMAP* b) const;
};
using BitmapFI = std::unique_ptr<FIBITMAP, LiberaBitmapFI>;

// The largest picture the game takes: the sky box, its biggest texture, is
// 1024 x 768 and the heights sample 126 x 126 points, so 4096 a side and
// 4 M pixels in all leave ample room. Counted in pixels: a 16-bit RGBA PNG
// that large still decodes into 32 MB.
constexpr unsigned kLadoMaximoImagen = 4096;
constexpr unsigned long long kPixelesMaximosImagen = 4ull << 20;
// The largest picture file read: a 4 M pixel BMP of 32 bits is 16 MB.
constexpr std::size_t kBytesMaximosImagen = 24u << 20;

enum class TipoImagen { Desconocido, PNG, BMP, JPEG };

// The kind of picture by its first bytes.
TipoImagen tipoPorCabecera(const std::uint8_t* datos, std::size_t tam);

// Decodes a picture held in memory. Null, with the reason in `error`, when
// it is not a PNG, BMP or JPEG, is larger than the limits, or does not
// decode.
BitmapFI decodificarImagen(const std::uint8_t* datos, std::size_t tam, std::string& error);

// Reads the file whole (at most kBytesMaximosImagen) and decodes it. The
// reason of a failure names the file.
BitmapFI leerArchivoImagen(const std::string& archivo, std::string& error);
