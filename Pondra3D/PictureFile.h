// Pictures from outside files, for the textures and the heightmaps. A file
// is read whole with a cap and its frame is checked before FreeImage decodes
// it from memory, so a damaged, cut or oversized picture is refused with the
// reason, where a decoder could read zeros for minutes or ask for gigabytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <FreeImage.h>

struct BitmapUnload {
    void operator()(FIBITMAP* dib) const { FreeImage_Unload(dib); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapUnload>;

namespace picture {

// The largest picture file read and the largest picture decoded: well past
// the game's own (1024 x 512 at most), and one such picture with its 24-bit
// copy still fits in some 50 MB.
constexpr std::size_t kMaxFileBytes = 16u << 20;
constexpr std::uint32_t kMaxSide = 4096;
constexpr std::uint64_t kMaxPixels = 2048u * 2048u;

enum class ReadResult { Read, Missing, Refused };

// Reads a picture file whole: Missing when there is no file to open there
// (nothing, or a folder); Refused, with the reason, when it cannot be read
// or holds more than kMaxFileBytes.
ReadResult ReadFile(const std::string& file, std::vector<std::uint8_t>& bytes, std::string& why);

// The picture's format from its content, as FreeImage tells it.
FREE_IMAGE_FORMAT FormatOf(const std::vector<std::uint8_t>& bytes);

// Decodes a PNG, BMP or JPEG picture held in memory: a PNG's frame is
// checked first, a BMP's or a JPEG's size is read from its header before
// any pixel. Null, with the reason in `why`, for a picture refused, one of
// another kind, or one that does not decode ("dib is null").
Bitmap Decode(const std::vector<std::uint8_t>& bytes, FREE_IMAGE_FORMAT format, std::string& why);

} // namespace picture
