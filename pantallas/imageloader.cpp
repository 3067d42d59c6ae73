/*
 * Reads a whole BMP file into memory, checks its headers and turns its padded rows into packed
 * RGB. Each check guards the reads after it, so their order matters: file size, magic, header
 * size, dimensions, then pixel offset and length. A failed check leaves through refuse(), which
 * throws, so no partly filled image is returned.
 */
#include "imageloader.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace {

[[noreturn]] void refuse(const char* message) { throw BitmapError(message); }

// Joins four bytes with the lowest first, whatever the machine's own byte order. The caller must
// have checked that at + 3 lies inside the file.
std::uint32_t u32(const std::vector<unsigned char>& b, size_t at)
{
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t u16(const std::vector<unsigned char>& b, size_t at)
{
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

} // namespace

Image readBitmap(const std::string& filename)
{
    std::ifstream in(filename, std::ios::binary);
    if (!in)
        refuse("Could not find file");
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0)
        refuse("Could not find file");
    // The largest picture accepted needs kMaxBitmapSide^2 * 3 bytes plus padding.
    const std::streamoff limit = static_cast<std::streamoff>(kMaxBitmapSide) * (kMaxBitmapSide * 3 + 3) + 4096;
    // Tested before the buffer is allocated; the limit comes to 12,593,152 bytes.
    if (size > limit)
        refuse("Image is too large");
    std::vector<unsigned char> file(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(file.data()), size))
        refuse("Image file is truncated");

    if (file.size() < 2 || file[0] != 'B' || file[1] != 'M')
        refuse("Not a bitmap file");
    // 18 bytes cover the 14-byte file header and the header size at offset 14, which are read
    // next.
    if (file.size() < 18)
        refuse("Image file is truncated");
    const std::uint32_t dataOffset = u32(file, 10);
    const std::uint32_t headerSize = u32(file, 14);
    long long width = 0, height = 0;
    unsigned bitsPerPixel = 0;
    switch (headerSize) {
    case 40:
        if (file.size() < 14 + 40)
            refuse("Image file is truncated");
        // Read as signed, so that a top-down picture shows up as a negative height below.
        width = static_cast<std::int32_t>(u32(file, 18));
        height = static_cast<std::int32_t>(u32(file, 22));
        bitsPerPixel = u16(file, 28);
        if (bitsPerPixel != 24)
            refuse("Image is not 24 bits per pixel");
        if (u16(file, 30) != 0)
            refuse("Image is compressed");
        break;
    case 12:
        if (file.size() < 14 + 12)
            refuse("Image file is truncated");
        // The 12-byte header holds its sides as 16-bit values, so the later fields sit at other
        // offsets than in the 40-byte one.
        width = static_cast<std::int16_t>(u16(file, 18));
        height = static_cast<std::int16_t>(u16(file, 20));
        bitsPerPixel = u16(file, 24);
        if (bitsPerPixel != 24)
            refuse("Image is not 24 bits per pixel");
        break;
    case 64:
        refuse("Can't load OS/2 V2 bitmaps");
    case 108:
        refuse("Can't load Windows V4 bitmaps");
    case 124:
        refuse("Can't load Windows V5 bitmaps");
    default:
        refuse("Unknown bitmap format");
    }
    if (height < 0)
        refuse("Top-down bitmaps are not supported");
    if (width <= 0 || height == 0)
        refuse("Image has no pixels");
    // With both sides now between 1 and 2048, the size arithmetic below cannot overflow.
    if (width > kMaxBitmapSide || height > kMaxBitmapSide)
        refuse("Image is too large");
    // An offset past the end would make the unsigned subtraction in the length check wrap to a
    // huge number.
    if (dataOffset < 14 + headerSize || dataOffset > file.size())
        refuse("Bad pixel data offset");

    const size_t rowBytes = static_cast<size_t>(width) * 3;
    // Rounds up to a multiple of four: width 5 has 15 pixel bytes and a stride of 16, width 4 has
    // 12 and 12.
    const size_t stride = (rowBytes + 3) / 4 * 4;
    const size_t rows = static_cast<size_t>(height);
    // The last row needs only its pixels, not its padding.
    const size_t needed = stride * (rows - 1) + rowBytes;
    if (file.size() - dataOffset < needed)
        refuse("Image file is truncated");

    Image image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.resize(rowBytes * rows);
    for (size_t r = 0; r < rows; ++r) {
        const unsigned char* src = &file[dataOffset + r * stride];
        unsigned char* dst = &image.pixels[r * rowBytes];
        for (size_t c = 0; c < static_cast<size_t>(width); ++c) {
            // The file stores blue, green, red; the ends are swapped to give red first. Source
            // rows advance by stride and target rows by rowBytes, which drops the padding.
            dst[c * 3 + 0] = src[c * 3 + 2];
            dst[c * 3 + 1] = src[c * 3 + 1];
            dst[c * 3 + 2] = src[c * 3 + 0];
        }
    }
    return image;
}
