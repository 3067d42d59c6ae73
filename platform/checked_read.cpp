#include "checked_read.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace platform {

bool readWholeFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                   std::string& error) {
    bytes.clear();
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
            if (got > maxBytes - bytes.size()) {
                bytes.clear();
                error = path + ": the file is larger than " + std::to_string(maxBytes) + " bytes";
                return false;
            }
            bytes.insert(bytes.end(), block, block + got);
        }
        if (got < sizeof block) {
            if (std::ferror(f.get())) {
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

std::uint32_t bigEndian32(const std::uint8_t* b) {
    return static_cast<std::uint32_t>(b[0]) << 24 | static_cast<std::uint32_t>(b[1]) << 16 |
           static_cast<std::uint32_t>(b[2]) << 8 | b[3];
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
    const std::uint32_t w = bigEndian32(data + 16), h = bigEndian32(data + 20);
    if (w == 0 || h == 0 || w > maxSide || h > maxSide ||
        static_cast<std::uint64_t>(w) * h > maxPixels)
        return "a picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels; at most " +
               std::to_string(maxSide) + " a side and " + std::to_string(maxPixels) + " pixels";
    // Each chunk: length (4), type (4), data (length), checksum (4).
    std::size_t at = 8;
    while (size - at >= 12) {
        const std::uint32_t length = bigEndian32(data + at);
        if (length > size - at - 12)
            break;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0)
            return "";
        at += 12 + static_cast<std::size_t>(length);
    }
    return "the picture is cut short";
}

} // namespace platform
