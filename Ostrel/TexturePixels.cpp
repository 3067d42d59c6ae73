#include "TexturePixels.h"

#include <FreeImage.h>

#include <climits>
#include <memory>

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
    const unsigned pitch = FreeImage_GetPitch(rgb.get());
    const BYTE* bits = FreeImage_GetBits(rgb.get());
    if (bits == nullptr || pitch < w * 3)
        return "the picture has no pixel rows";
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.rgb.assign(static_cast<size_t>(w) * h * 3, 0);
    for (unsigned y = 0; y < h; ++y) {
        const BYTE* row = bits + static_cast<size_t>(y) * pitch;
        std::uint8_t* dst = &out.rgb[static_cast<size_t>(y) * w * 3];
        for (unsigned x = 0; x < w; ++x) {
            dst[x * 3] = row[x * 3 + FI_RGBA_RED];
            dst[x * 3 + 1] = row[x * 3 + FI_RGBA_GREEN];
            dst[x * 3 + 2] = row[x * 3 + FI_RGBA_BLUE];
        }
    }
    return "";
}

// The header alone first, so a picture claiming a huge size is refused
// before its pixels are allocated.
std::string checkHeader(FIBITMAP* header) {
    if (header == nullptr)
        return "not a PNG picture that can be read";
    Bitmap h(header);
    const unsigned w = FreeImage_GetWidth(header), ht = FreeImage_GetHeight(header);
    if (w > kMaxTextureSide || ht > kMaxTextureSide)
        return "the picture is " + std::to_string(w) + " x " + std::to_string(ht) + " pixels; at most " +
               std::to_string(kMaxTextureSide) + " a side";
    return "";
}

} // namespace

std::string readTexturePng(const std::string& path, TexturePixels& out) {
    if (FreeImage_GetFileType(path.c_str(), 0) != FIF_PNG)
        return "not a PNG picture";
    std::string why = checkHeader(FreeImage_Load(FIF_PNG, path.c_str(), FIF_LOAD_NOPIXELS));
    if (!why.empty())
        return why;
    return unpack(FreeImage_Load(FIF_PNG, path.c_str(), PNG_DEFAULT), out);
}

std::string readTexturePngMemory(const std::uint8_t* data, std::size_t size, TexturePixels& out) {
    if (size == 0 || size > static_cast<std::size_t>(INT_MAX))
        return "not a PNG picture";
    std::unique_ptr<FIMEMORY, MemoryDeleter> mem(FreeImage_OpenMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size)));
    if (!mem || FreeImage_GetFileTypeFromMemory(mem.get(), 0) != FIF_PNG)
        return "not a PNG picture";
    std::string why = checkHeader(FreeImage_LoadFromMemory(FIF_PNG, mem.get(), FIF_LOAD_NOPIXELS));
    if (!why.empty())
        return why;
    FreeImage_SeekMemory(mem.get(), 0, SEEK_SET);
    return unpack(FreeImage_LoadFromMemory(FIF_PNG, mem.get(), PNG_DEFAULT), out);
}
