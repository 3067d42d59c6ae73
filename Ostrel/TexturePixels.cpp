/*
 * Decodes PNG bytes into packed RGB rows, with errors returned as text and an empty string meaning
 * success. The file reader loads the bytes and hands them to the memory reader, which checks size,
 * signature and structure before FreeImage decodes them; unpack then converts and copies the
 * pixels. The output is written only after the last check, so a refused picture leaves the
 * caller's old contents in place.
 */
#include "TexturePixels.h"

#include <FreeImage.h>

#include <memory>
#include <vector>

#include "checked_read.h"

namespace {

struct BitmapDeleter {
    void operator()(FIBITMAP* b) const { FreeImage_Unload(b); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

struct MemoryDeleter {
    void operator()(FIMEMORY* m) const { FreeImage_CloseMemory(m); }
};

// Pictures may be grey, palettised, 16-bit or with alpha: each is turned
// into 24-bit rows, which are read by their pitch (rows are padded to 4
// bytes) into packed red-green-blue.
std::string unpack(FIBITMAP* decoded, TexturePixels& out) {
    if (decoded == nullptr)
        return "not a PNG picture that can be read";
    // Takes ownership of the decoded bitmap, so every return below unloads it; the caller must
    // not.
    Bitmap source(decoded);
    const unsigned w = FreeImage_GetWidth(decoded), h = FreeImage_GetHeight(decoded);
    if (w == 0 || h == 0)
        return "the picture has no pixels";
    if (w > kMaxTextureSide || h > kMaxTextureSide)
        return "the picture is " + std::to_string(w) + " x " + std::to_string(h) + " pixels; at most " +
               std::to_string(kMaxTextureSide) + " a side";
    Bitmap rgb(FreeImage_ConvertTo24Bits(decoded));
    if (!rgb || FreeImage_GetBPP(rgb.get()) != 24)
        return "the picture cannot be turned into 24-bit colour";
    // The pitch includes the padding: a row 5 pixels wide has 15 bytes of colour but takes 16.
    const unsigned pitch = FreeImage_GetPitch(rgb.get());
    const BYTE* bits = FreeImage_GetBits(rgb.get());
    if (bits == nullptr || pitch < w * 3)
        return "the picture has no pixel rows";
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.rgb.assign(static_cast<size_t>(w) * h * 3, 0);
    // Rows keep FreeImage's order, which starts at the bottom, so no flip is needed for GL.
    for (unsigned y = 0; y < h; ++y) {
        const BYTE* row = bits + static_cast<size_t>(y) * pitch;
        std::uint8_t* dst = &out.rgb[static_cast<size_t>(y) * w * 3];
        for (unsigned x = 0; x < w; ++x) {
            // FreeImage's channel order depends on the platform (blue first on little-endian
            // machines), so its offsets are used instead of 0, 1, 2.
            dst[x * 3] = row[x * 3 + FI_RGBA_RED];
            dst[x * 3 + 1] = row[x * 3 + FI_RGBA_GREEN];
            dst[x * 3 + 2] = row[x * 3 + FI_RGBA_BLUE];
        }
    }
    return "";
}

} // namespace

std::string readTexturePng(const std::string& path, TexturePixels& out) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!platform::readWholeFile(path, kMaxTextureBytes, bytes, error))
        return error;
    const std::string why = readTexturePngMemory(bytes.data(), bytes.size(), out);
    return why.empty() ? why : path + ": " + why;
}

std::string readTexturePngMemory(const std::uint8_t* data, std::size_t size, TexturePixels& out) {
    // The upper limit also keeps the later cast of the size to a 32-bit DWORD exact.
    if (size == 0 || size > kMaxTextureBytes || !platform::looksLikePng(data, size))
        return "not a PNG picture";
    std::string why = platform::checkPng(data, size, kMaxTextureSide, std::uint64_t(kMaxTextureSide) * kMaxTextureSide);
    if (!why.empty())
        return why;
    // The stream reads the caller's bytes in place, so they must stay valid until decoding ends;
    // the cast is only there because the function takes a non-const pointer.
    std::unique_ptr<FIMEMORY, MemoryDeleter> mem(FreeImage_OpenMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size)));
    if (!mem)
        return "not a PNG picture";
    // A failed decode gives null, which unpack turns into a message.
    return unpack(FreeImage_LoadFromMemory(FIF_PNG, mem.get(), PNG_DEFAULT), out);
}
