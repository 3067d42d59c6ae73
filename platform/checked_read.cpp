/*
 * Loads a file into memory under a size cap and inspects the headers of PNG, JPEG and BMP pictures
 * without decoding any pixels. The checks work on bytes already in memory and keep no state; an
 * empty string means accepted, and other text gives the reason for refusal. All three pass the
 * size they find to sizeRefusal, so the same limits hold for each format. The byte-order helpers
 * do not know where the data ends, so a caller must compare offsets with the size before using
 * them.
 */
#include "checked_read.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {

bool readWholeFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                   std::string& error) {
    bytes.clear();
    // The deleter closes the file on each return below, and is not run when fopen gave null.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    // Read in blocks: the size a file announces is not trusted (a pipe or a
    // growing file), and a block past the cap ends the read.
    std::uint8_t block[65536];
    for (;;) {
        const std::size_t got = std::fread(block, 1, sizeof block, f.get());
        if (got > 0) {
            // bytes never holds more than maxBytes, so the subtraction cannot wrap, while adding
            // the sizes could. With a cap of 100000, the first full block leaves 34464 and a
            // second full one is refused.
            if (got > maxBytes - bytes.size()) {
                bytes.clear();
                error = path + ": the file is larger than " + std::to_string(maxBytes) + " bytes";
                return false;
            }
            bytes.insert(bytes.end(), block, block + got);
        }
        // A short block means the end or an error, and only ferror tells them apart. A file of
        // exactly 65536 bytes ends on a second read that returns nothing.
        if (got < sizeof block) {
            if (std::ferror(f.get())) {
                // errno is saved before other calls can change it. C does not require fread to set
                // it, hence the fallback text.
                const int e = errno;
                bytes.clear();
                error = path + ": " + (e ? std::strerror(e) : "read error");
                return false;
            }
            return true;
        }
    }
}

namespace {

const std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// The casts come before the shifts, because a byte of 0x80 or more shifted by 24 as an int would
// reach the sign bit.
std::uint32_t bigEndian32(const std::uint8_t* b) {
    return static_cast<std::uint32_t>(b[0]) << 24 | static_cast<std::uint32_t>(b[1]) << 16 |
           static_cast<std::uint32_t>(b[2]) << 8 | b[3];
}

std::uint32_t bigEndian16(const std::uint8_t* b) { return static_cast<std::uint32_t>(b[0]) << 8 | b[1]; }

std::uint32_t littleEndian16(const std::uint8_t* b) { return static_cast<std::uint32_t>(b[1]) << 8 | b[0]; }

std::int32_t littleEndian32(const std::uint8_t* b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[3]) << 24 |
                                     static_cast<std::uint32_t>(b[2]) << 16 |
                                     static_cast<std::uint32_t>(b[1]) << 8 | b[0]);
}

// Why a picture of w x h pixels is refused, or "" when it fits.
std::string sizeRefusal(std::uint64_t w, std::uint64_t h, std::uint32_t maxSide, std::uint64_t maxPixels) {
    // The side checks come first, so both factors fit in 32 bits and the 64-bit product cannot
    // overflow.
    if (w == 0 || h == 0 || w > maxSide || h > maxSide || w * h > maxPixels)
        return "a picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels; at most " +
               std::to_string(maxSide) + " a side and " + std::to_string(maxPixels) + " pixels";
    return "";
}

} // namespace

bool looksLikePng(const std::uint8_t* data, std::size_t size) {
    return size >= 8 && std::memcmp(data, kPngSignature, 8) == 0;
}

std::string checkPng(const std::uint8_t* data, std::size_t size, std::uint32_t maxSide,
                     std::uint64_t maxPixels) {
    // Signature, then IHDR: length (4), type (4), width (4), height (4).
    if (size < 24 || !looksLikePng(data, size) || std::memcmp(data + 12, "IHDR", 4) != 0)
        return "not a PNG picture";
    const std::string tooLarge = sizeRefusal(bigEndian32(data + 16), bigEndian32(data + 20), maxSide, maxPixels);
    if (!tooLarge.empty())
        return tooLarge;
    // Each chunk: length (4), type (4), data (length), checksum (4).
    std::size_t at = 8;
    // at never passes size, so the subtraction cannot wrap. Twelve bytes is the smallest chunk,
    // one without data.
    while (size - at >= 12) {
        const std::uint32_t length = bigEndian32(data + at);
        // The declared length is compared with what is left and not added to at, where a huge
        // value could overflow.
        if (length > size - at - 12)
            break;
        // Whatever follows IEND is ignored, and the checksums are not compared.
        if (std::memcmp(data + at + 4, "IEND", 4) == 0)
            return "";
        at += 12 + static_cast<std::size_t>(length);
    }
    return "the picture is cut short";
}

bool looksLikeJpeg(const std::uint8_t* data, std::size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool looksLikeBmp(const std::uint8_t* data, std::size_t size) {
    return size >= 2 && data[0] == 'B' && data[1] == 'M';
}

std::string checkJpeg(const std::uint8_t* data, std::size_t size, std::uint32_t maxSide,
                      std::uint64_t maxPixels) {
    if (!looksLikeJpeg(data, size))
        return "not a JPEG picture";
    std::size_t at = 2;
    for (;;) {
        while (at < size && data[at] == 0xFF)
            ++at; // fill bytes before a marker
        if (at >= size)
            return "the picture is cut short";
        if (data[at - 1] != 0xFF)
            return "not a JPEG picture";
        const std::uint8_t marker = data[at++];
        // These markers carry no length, so reading one would take the following bytes for a size.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue; // markers without a segment
        if (marker == 0xD9 || marker == 0xDA)
            return "the picture has no frame header";
        if (size - at < 2)
            return "the picture is cut short";
        const std::size_t length = bigEndian16(data + at);
        // The length counts its own two bytes. A value of 0 would leave at in place and the loop
        // would never end.
        if (length < 2 || length > size - at)
            return "the picture is cut short";
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // After the length: precision (1), height (2), width (2).
            if (length < 7)
                return "the picture is cut short";
            // Height is stored before width, so the offsets are swapped to pass the width first.
            return sizeRefusal(bigEndian16(data + at + 5), bigEndian16(data + at + 3), maxSide, maxPixels);
        }
        at += length;
    }
}

std::string checkBmp(const std::uint8_t* data, std::size_t size, std::uint32_t maxSide,
                     std::uint64_t maxPixels) {
    if (!looksLikeBmp(data, size))
        return "not a BMP picture";
    // File header (14), then the info header's size (4) and the picture's.
    if (size < 26)
        return "the picture is cut short";
    const std::int32_t headerSize = littleEndian32(data + 14);
    // This header stores unsigned 16-bit sides. The 26 bytes required above cover both layouts.
    if (headerSize == 12)
        return sizeRefusal(littleEndian16(data + 18), littleEndian16(data + 20), maxSide, maxPixels);
    // In 64 bits the lowest 32-bit height can be negated without overflow.
    const std::int64_t w = littleEndian32(data + 18);
    const std::int64_t h = littleEndian32(data + 22);
    if (w <= 0 || h == 0 || headerSize < 40)
        return "not a BMP picture";
    return sizeRefusal(static_cast<std::uint64_t>(w), static_cast<std::uint64_t>(std::llabs(h)), maxSide, maxPixels);
}

} // namespace platform
