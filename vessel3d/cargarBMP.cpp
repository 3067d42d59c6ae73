/*
 * Turns a heightmap file into a grid of floats in three layers, each resting on the one before:
 * leerBMP checks and decodes bytes in memory, cargarBMP fetches those bytes from disk, and
 * cargarHeightmap compares the result with the terrain's size. A refusal at any layer is an empty
 * optional with the reason in `error`. Inside leerBMP the order of the checks matters: the length
 * test guards the header reads, and the tests of format and size guard the arithmetic and the
 * allocation that follow.
 */
#include "cargarBMP.h"

#include <cstdio>
#include <memory>

#include "checked_read.h"

namespace vessel3d {

namespace {

// Builds a little-endian value byte by byte, so neither the host's byte order nor the alignment of
// p matters. The top byte is widened before its shift because 128 or more shifted by 24 does not
// fit in an int.
std::uint32_t u32(const std::uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t u16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

} // namespace

std::optional<BlueChannel> leerBMP(const std::uint8_t* data, size_t size, std::string& error)
{
    const size_t headers = 14 + 40;
    if (size < headers) {
        error = "the file is shorter than the 54 bytes of the BMP headers";
        return std::nullopt;
    }
    if (data[0] != 'B' || data[1] != 'M') {
        error = "not a BMP file";
        return std::nullopt;
    }
    std::uint32_t offset = u32(data + 10);
    std::uint32_t infoSize = u32(data + 14);
    // Width and height are signed in the format, and a negative height marks a top-down picture;
    // the test for values of 0 or less below relies on this.
    std::int32_t width = static_cast<std::int32_t>(u32(data + 18));
    std::int32_t height = static_cast<std::int32_t>(u32(data + 22));
    std::uint16_t bits = u16(data + 28);
    std::uint32_t compression = u32(data + 30);
    if (infoSize != 40) {
        error = "the information header has " + std::to_string(infoSize) + " bytes, not 40";
        return std::nullopt;
    }
    if (bits != 24 || compression != 0) {
        error = "the pixels are not uncompressed 24-bit (" + std::to_string(bits) + " bits, compression " +
                std::to_string(compression) + ")";
        return std::nullopt;
    }
    if (offset != headers) {
        error = "the pixels start at byte " + std::to_string(offset) + ", not right after the headers (54)";
        return std::nullopt;
    }
    if (width <= 0 || height <= 0) {
        error = "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels; a bottom-up picture of at least 1 x 1 is needed";
        return std::nullopt;
    }
    // Rounds the row up to a multiple of 4: a width of 5 gives 15 + 3 = 18, and clearing the two
    // low bits leaves 16. In 64 bits even the largest positive width and height cannot overflow
    // this or the product below.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * 3 + 3) & ~std::uint64_t{3};
    const std::uint64_t need = rowBytes * static_cast<std::uint64_t>(height);
    // The subtraction cannot wrap, since size was found to be at least `headers`. Testing here,
    // before the resize, keeps a short file with huge dimensions from causing a huge allocation.
    // Bytes after the last row are accepted.
    if (need > size - headers) {
        error = "the file is cut short: " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels need " + std::to_string(need) + " bytes, it holds " + std::to_string(size - headers);
        return std::nullopt;
    }
    BlueChannel out;
    out.rows = height;
    out.columns = width;
    out.blue.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (std::int32_t r = 0; r < height; ++r) {
        const std::uint8_t* row = data + headers + rowBytes * static_cast<std::uint64_t>(r);
        // Each pixel is stored as blue, green, red, so the byte at 3 * c is the blue one; it
        // becomes a float from 0 to 255.
        for (std::int32_t c = 0; c < width; ++c)
            out.blue[static_cast<size_t>(r) * width + c] = row[3 * c];
    }
    return out;
}

std::optional<BlueChannel> cargarBMP(const std::string& path, std::string& error)
{
    {
        // This open is only a probe that tells a missing file from one that cannot be read. The
        // handle closes at the end of the block, before the file is read by path.
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
        if (!f) {
            std::printf("Archivo no encontrado\n");
            std::fflush(stdout);
            error = "cannot open the file";
            return std::nullopt;
        }
    }
    std::vector<std::uint8_t> bytes;
    if (!platform::readWholeFile(path, kMaxBMPBytes, bytes, error)) {
        // The reason without the path in front, as for every other refusal.
        const std::string prefix = path + ": ";
        if (error.compare(0, prefix.size(), prefix) == 0)
            error.erase(0, prefix.size());
        return std::nullopt;
    }
    return leerBMP(bytes.data(), bytes.size(), error);
}

std::optional<BlueChannel> cargarHeightmap(const std::string& path, int sizex, int sizey, std::string& error)
{
    std::optional<BlueChannel> bmp = cargarBMP(path, error);
    if (!bmp) {
        // cargarBMP's reasons carry no path, so it is added exactly once here.
        error = path + ": " + error;
        return std::nullopt;
    }
    // Rows are matched with sizex and columns with sizey. A larger picture passes and is returned
    // whole, not cropped.
    if (bmp->rows < sizex || bmp->columns < sizey) {
        error = path + ": the heightmap has " + std::to_string(bmp->rows) + " rows and " +
                std::to_string(bmp->columns) + " columns; the terrain needs " + std::to_string(sizex) +
                " rows (sizex) and " + std::to_string(sizey) + " columns (sizey)";
        return std::nullopt;
    }
    return bmp;
}

} // namespace vessel3d
