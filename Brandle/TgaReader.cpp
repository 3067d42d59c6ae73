/*
 * Reads a TGA picture in three steps: a twelve-byte header that selects stored or run-length data,
 * six bytes with the size and depth, then the pixels, turned from the file's blue-first order into
 * RGB or RGBA. Sizes are checked against the limit and the rest of the file before memory is
 * taken. Every failure leaves through fail.
 */
#include "TgaReader.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <platform.h>

namespace {

// Lets the unique_ptr in loadTga close the file on each of its many return paths.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Shows the error, copies the texts out where the caller asked for them, and returns the empty
// image that loadTga passes on.
Image fail(const char* title, const char* text, std::string* titleOut, std::string* messageOut) {
    platform::messageBox(title, text);
    if (titleOut) *titleOut = title;
    if (messageOut) *messageOut = text;
    return Image();
}

// Bytes from the read position to the end of the file (0 when unknown).
unsigned long long bytesLeft(std::FILE* f) {
    long here = std::ftell(f);
    if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return 0;
    long end = std::ftell(f);
    // Back to where the caller stood, because loadTga goes on reading pixels from there.
    std::fseek(f, here, SEEK_SET);
    return end > here ? static_cast<unsigned long long>(end - here) : 0;
}

} // namespace

Image loadTga(const std::string& path, std::string* titleOut, std::string* messageOut) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return fail("ERROR", "Could not open texture file", titleOut, messageOut);

    // All twelve bytes are compared, so a file that differs anywhere in them is refused, not only
    // one of another type.
    static const unsigned char kRaw[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    static const unsigned char kRle[12] = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    unsigned char header[12];
    if (std::fread(header, 1, 12, file.get()) != 12)
        return fail("ERROR", "Could not read file header", titleOut, messageOut);
    bool compressed;
    if (std::memcmp(header, kRaw, 12) == 0) compressed = false;
    else if (std::memcmp(header, kRle, 12) == 0) compressed = true;
    else return fail("Invalid Image", "TGA file be type 2 or type 10 ", titleOut, messageOut);

    unsigned char info[6];
    if (std::fread(info, 1, 6, file.get()) != 6)
        return fail("ERROR", "Could not read info header", titleOut, messageOut);
    // The low byte comes first: bytes 32 and 3 give 32 + 3 × 256 = 800.
    unsigned width = info[0] | (info[1] << 8);
    unsigned height = info[2] | (info[3] << 8);
    unsigned bits = info[4];
    if (width == 0 || height == 0 || (bits != 24 && bits != 32))
        return fail("ERROR", "Invalid texture information", titleOut, messageOut);

    unsigned bpp = bits / 8;
    // Widened before multiplying: 65535 × 65535 pixels of 4 bytes would overflow 32 bits and could
    // slip past the limit below.
    unsigned long long pixelCount = static_cast<unsigned long long>(width) * height;
    unsigned long long byteCount = pixelCount * bpp;
    Image image;
    if (byteCount > kTgaMaxBytes)
        return fail("ERROR", "Could not allocate memory for image", titleOut, messageOut);
    // The picture must fit in what is left of the file before room is made
    // for it: a few header bytes may declare 256 MB. Stored pixels take bpp
    // bytes each; a run-length packet of 1 + bpp bytes gives at most 128 (a
    // packet cut short is left for the reading below to report).
    unsigned long long left = bytesLeft(file.get());
    if (!compressed && left < byteCount)
        return fail("ERROR", "Could not read image data", titleOut, messageOut);
    // Adding bpp rounds the packet count up. With 24-bit pixels, 8 bytes left give 11 / 4 = 2
    // packets, at most 256 pixels, so a picture of 300 is refused; 9 bytes give 3 packets, at most
    // 384, and pass.
    if (compressed && (left + bpp) / (1 + bpp) * 128 < pixelCount)
        return fail("ERROR", "Could not read RLE header", titleOut, messageOut);
    image.pixels.resize(static_cast<size_t>(byteCount));
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.layout = bpp == 4 ? PixelLayout::RGBA : PixelLayout::RGB;
    std::uint8_t* data = image.pixels.data();

    if (!compressed) {
        if (std::fread(data, 1, static_cast<size_t>(byteCount), file.get()) != byteCount)
            return fail("ERROR", "Could not read image data", titleOut, messageOut);
        // Swapping bytes 0 and 2 turns blue-first into red-first; green, and alpha where present,
        // stay in place.
        for (unsigned long long i = 0; i < byteCount; i += bpp) std::swap(data[i], data[i + 2]);
        return image;
    }

    unsigned long long stored = 0;
    unsigned char pixel[4];
    while (stored < pixelCount) {
        int headerByte = std::fgetc(file.get());
        if (headerByte == EOF)
            return fail("ERROR", "Could not read RLE header", titleOut, messageOut);
        // Below 128 the packet holds header + 1 separate pixels: 0 means 1 and 127 means 128.
        if (headerByte < 128) {
            unsigned count = static_cast<unsigned>(headerByte) + 1;
            // Checked before any write, since data has room for exactly pixelCount pixels.
            if (stored + count > pixelCount)
                return fail("ERROR", "Too many pixels read", titleOut, messageOut);
            for (unsigned i = 0; i < count; ++i) {
                if (std::fread(pixel, 1, bpp, file.get()) != bpp)
                    return fail("ERROR", "Could not read image data", titleOut, messageOut);
                std::uint8_t* out = data + stored * bpp;
                out[0] = pixel[2];
                out[1] = pixel[1];
                out[2] = pixel[0];
                if (bpp == 4) out[3] = pixel[3];
                ++stored;
            }
        } else {
            // From 128 up, one pixel follows and is repeated header - 127 times: 128 means once,
            // 255 means 128 times.
            unsigned count = static_cast<unsigned>(headerByte) - 127;
            if (std::fread(pixel, 1, bpp, file.get()) != bpp)
                return fail("ERROR", "Could not read from file", titleOut, messageOut);
            if (stored + count > pixelCount)
                return fail("ERROR", "Too many pixels read", titleOut, messageOut);
            for (unsigned i = 0; i < count; ++i) {
                std::uint8_t* out = data + stored * bpp;
                out[0] = pixel[2];
                out[1] = pixel[1];
                out[2] = pixel[0];
                if (bpp == 4) out[3] = pixel[3];
                ++stored;
            }
        }
    }
    return image;
}
