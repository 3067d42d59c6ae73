/*
 * Decoding a picture goes from cheap tests to costly ones. ReadFile brings in the bytes, FormatOf
 * names their format, and Decode checks the frame or the header before it lets FreeImage unpack
 * the pixels. The helpers SizeProblem and BmpProblem report by text: an empty string means no
 * objection, anything else becomes the reason in `why`. Nothing is kept between calls.
 */
#include "PictureFile.h"

#include <cstdlib>
#include <filesystem>

#include "checked_read.h"

namespace picture {

namespace {

// Closes the handle on each way out of Decode and FormatOf, early returns included.
struct MemoryClose {
    void operator()(FIMEMORY* memory) const { FreeImage_CloseMemory(memory); }
};
using Memory = std::unique_ptr<FIMEMORY, MemoryClose>;

// The handle reads the caller's bytes in place, so the vector must outlive it and stay unchanged
// meanwhile.
Memory Open(const std::vector<std::uint8_t>& bytes)
{
    // FreeImage only reads through the handle; its interface is not const.
    return Memory(FreeImage_OpenMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size())));
}

std::string SizeProblem(unsigned w, unsigned h)
{
    // Both limits count: 4096 x 1024 is exactly kMaxPixels and passes, 4096 x 1025 is refused
    // although each side is allowed.
    if (w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && static_cast<std::uint64_t>(w) * h <= kMaxPixels)
        return "";
    return "a picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels; at most " +
           std::to_string(kMaxSide) + " a side and " + std::to_string(kMaxPixels) + " pixels";
}

// Builds an n-byte little-endian number, n at most 4, from its highest byte down: 36 04 in hex
// gives 0x0436. It does not test the range, so the caller must know that at + n bytes exist.
std::uint32_t Little(const std::vector<std::uint8_t>& b, std::size_t at, int n)
{
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | b[at + static_cast<std::size_t>(i)];
    return v;
}

// FreeImage reads the rows of an uncompressed BMP without minding the end
// of the file, which leaves a cut picture black without a word: its rows
// must all be in the file.
std::string BmpProblem(const std::vector<std::uint8_t>& b)
{
    // The last header field read below ends at byte 34. Headers shorter than 40 bytes lay out
    // their fields differently, so they are left to the decoder.
    if (b.size() < 34 || Little(b, 14, 4) < 40)
        return "";
    const std::uint32_t compression = Little(b, 30, 4);
    if (compression != 0 && compression != 3) // run-length packed rows have no set size
        return "";
    const std::uint64_t w = static_cast<std::uint32_t>(std::abs(static_cast<std::int32_t>(Little(b, 18, 4))));
    // A negative height marks rows stored top down; only its magnitude matters for the size.
    const std::uint64_t h = static_cast<std::uint32_t>(std::abs(static_cast<std::int32_t>(Little(b, 22, 4))));
    // BMP rows are padded to 4 bytes: 10 pixels of 24 bits give (240 + 31) / 32 * 4 = 32 bytes,
    // not 30.
    const std::uint64_t rowBytes = (w * Little(b, 28, 2) + 31) / 32 * 4;
    return Little(b, 10, 4) + h * rowBytes > b.size() ? "the picture is cut short" : "";
}

} // namespace

ReadResult ReadFile(const std::string& file, std::vector<std::uint8_t>& bytes, std::string& why)
{
    // With an error code the test does not throw; a path that cannot be examined counts as
    // Missing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return ReadResult::Missing;
    if (platform::readWholeFile(file, kMaxFileBytes, bytes, why))
        return ReadResult::Read;
    // The reason alone: the caller names the file.
    if (why.compare(0, file.size() + 2, file + ": ") == 0)
        why.erase(0, file.size() + 2);
    return ReadResult::Refused;
}

FREE_IMAGE_FORMAT FormatOf(const std::vector<std::uint8_t>& bytes)
{
    // An empty vector may have a null data pointer, so it is answered before FreeImage sees it.
    if (bytes.empty())
        return FIF_UNKNOWN;
    Memory memory = Open(bytes);
    return memory ? FreeImage_GetFileTypeFromMemory(memory.get(), 0) : FIF_UNKNOWN;
}

Bitmap Decode(const std::vector<std::uint8_t>& bytes, FREE_IMAGE_FORMAT format, std::string& why)
{
    why.clear();
    if (format != FIF_PNG && format != FIF_BMP && format != FIF_JPEG) {
        why = "not a PNG, BMP or JPEG picture";
        return nullptr;
    }
    if (format == FIF_PNG) {
        why = platform::checkPng(bytes.data(), bytes.size(), kMaxSide, kMaxPixels);
        if (!why.empty())
            return nullptr;
    }
    Memory memory = bytes.empty() ? nullptr : Open(bytes);
    if (!memory) {
        why = "dib is null";
        return nullptr;
    }
    if (format != FIF_PNG) {
        // The header alone: FreeImage reads no pixel for it.
        Bitmap header(FreeImage_LoadFromMemory(format, memory.get(), FIF_LOAD_NOPIXELS));
        // Loading the header moved the read position; the full decode below must start from the
        // first byte again.
        FreeImage_SeekMemory(memory.get(), 0, SEEK_SET);
        if (!header) {
            why = "dib is null";
            return nullptr;
        }
        why = SizeProblem(FreeImage_GetWidth(header.get()), FreeImage_GetHeight(header.get()));
        if (why.empty() && format == FIF_BMP)
            why = BmpProblem(bytes);
        if (!why.empty())
            return nullptr;
    }
    Bitmap dib(FreeImage_LoadFromMemory(format, memory.get(), 0));
    if (!dib || !FreeImage_HasPixels(dib.get())) {
        why = "dib is null";
        return nullptr;
    }
    // Measured again on the decoded bitmap, since this is the size the callers will work with.
    why = SizeProblem(FreeImage_GetWidth(dib.get()), FreeImage_GetHeight(dib.get()));
    if (!why.empty())
        return nullptr;
    return dib;
}

} // namespace picture
