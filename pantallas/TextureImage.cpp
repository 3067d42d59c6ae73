#include "TextureImage.h"

#include <FreeImage.h>
#include <GL/gl.h>
#include <SDL/SDL.h>

#include "checked_read.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace {

// Closes FreeImage bitmaps when they go out of scope.
struct BitmapHolder {
    FIBITMAP* bitmap = nullptr;
    explicit BitmapHolder(FIBITMAP* b) : bitmap(b) {}
    ~BitmapHolder()
    {
        if (bitmap)
            FreeImage_Unload(bitmap);
    }
    BitmapHolder(const BitmapHolder&) = delete;
    BitmapHolder& operator=(const BitmapHolder&) = delete;
};

// Closes a FreeImage memory stream when it goes out of scope.
struct MemoryHolder {
    FIMEMORY* memory = nullptr;
    explicit MemoryHolder(FIMEMORY* m) : memory(m) {}
    ~MemoryHolder()
    {
        if (memory)
            FreeImage_CloseMemory(memory);
    }
    MemoryHolder(const MemoryHolder&) = delete;
    MemoryHolder& operator=(const MemoryHolder&) = delete;
};

// The game's pictures are a 640 x 480 sky cross, a 512 x 512 ground and a
// 32 x 32 particle, all under 64 KB; a picture four times their side is
// still taken, past that (or past 8 MB of file) it is refused before
// anything is decoded.
constexpr std::size_t kMaxFileBytes = 8u << 20;
constexpr std::uint32_t kMaxSide = 2048;
constexpr std::uint64_t kMaxPixels = 2048u * 2048u;

// The picture kinds the game's files use, told by their first bytes.
FREE_IMAGE_FORMAT kindByHeader(const std::vector<std::uint8_t>& bytes)
{
    if (platform::looksLikePng(bytes.data(), bytes.size()))
        return FIF_PNG;
    if (platform::looksLikeJpeg(bytes.data(), bytes.size()))
        return FIF_JPEG;
    if (platform::looksLikeBmp(bytes.data(), bytes.size()))
        return FIF_BMP;
    return FIF_UNKNOWN;
}

bool fits(std::uint64_t w, std::uint64_t h)
{
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

// Why a picture read whole must not be decoded, or "" when it may be.
std::string checkPicture(FREE_IMAGE_FORMAT kind, const std::vector<std::uint8_t>& bytes)
{
    switch (kind) {
    case FIF_PNG:
        return platform::checkPng(bytes.data(), bytes.size(), kMaxSide, kMaxPixels);
    case FIF_JPEG:
        return platform::checkJpeg(bytes.data(), bytes.size(), kMaxSide, kMaxPixels);
    case FIF_BMP:
        return platform::checkBmp(bytes.data(), bytes.size(), kMaxSide, kMaxPixels);
    default:
        return "not a picture";
    }
}

} // namespace

TextureImage::~TextureImage() { release(); }

TextureImage::TextureImage(TextureImage&& other) noexcept
    : width(other.width), height(other.height), pixels(std::move(other.pixels)),
      name_(std::exchange(other.name_, 0u)), uploaded_(std::exchange(other.uploaded_, false))
{
    other.width = other.height = 0;
}

TextureImage& TextureImage::operator=(TextureImage&& other) noexcept
{
    if (this != &other) {
        release();
        width = std::exchange(other.width, 0);
        height = std::exchange(other.height, 0);
        pixels = std::move(other.pixels);
        name_ = std::exchange(other.name_, 0u);
        uploaded_ = std::exchange(other.uploaded_, false);
    }
    return *this;
}

void TextureImage::release()
{
    if (name_ != 0) {
        GLuint name = name_;
        glDeleteTextures(1, &name);
        name_ = 0;
    }
    uploaded_ = false;
}

TextureImage TextureImage::load(const std::string& filename)
{
    TextureImage image;
    // The file is read whole (with a cap) and its kind and size checked from
    // its header before FreeImage decodes it from memory: FreeImage reading
    // the file itself would believe any length the file declares.
    std::vector<std::uint8_t> bytes;
    std::string refusal;
    FREE_IMAGE_FORMAT type = FIF_UNKNOWN;
    FIBITMAP* loaded = nullptr;
    errno = 0;
    if (!platform::readWholeFile(filename, kMaxFileBytes, bytes, refusal)) {
        std::printf("%s\n", refusal.c_str());
    } else if ((type = kindByHeader(bytes)) == FIF_UNKNOWN) {
        std::printf("No lo soporta\n");
    } else if (!(refusal = checkPicture(type, bytes)).empty()) {
        std::printf("%s: %s\n", filename.c_str(), refusal.c_str());
    } else {
        MemoryHolder memory(FreeImage_OpenMemory(bytes.data(), static_cast<DWORD>(bytes.size())));
        if (memory.memory)
            loaded = FreeImage_LoadFromMemory(type, memory.memory, 0);
    }
    BitmapHolder original(loaded);
    if (!original.bitmap) {
        std::printf("%i\n", errno);
        std::printf("%i\n", static_cast<int>(type));
        std::printf("%s\n", SDL_GetError());
        return image;
    }
    BitmapHolder rgb(FreeImage_ConvertTo24Bits(original.bitmap));
    if (!rgb.bitmap)
        return image;
    const unsigned w = FreeImage_GetWidth(rgb.bitmap);
    const unsigned h = FreeImage_GetHeight(rgb.bitmap);
    if (!fits(w, h))
        return image; // the decoder's size, not the header's, sets the copy
    image.pixels.resize(static_cast<size_t>(w) * h * 3);
    // Rows are padded in FreeImage's storage: copy them one by one.
    for (unsigned y = 0; y < h; ++y) {
        const BYTE* src = FreeImage_GetScanLine(rgb.bitmap, static_cast<int>(y));
        unsigned char* dst = &image.pixels[static_cast<size_t>(y) * w * 3];
        for (unsigned x = 0; x < w; ++x) {
            dst[x * 3 + 0] = src[x * 3 + FI_RGBA_RED];
            dst[x * 3 + 1] = src[x * 3 + FI_RGBA_GREEN];
            dst[x * 3 + 2] = src[x * 3 + FI_RGBA_BLUE];
        }
    }
    image.width = static_cast<int>(w);
    image.height = static_cast<int>(h);
    return image;
}

void TextureImage::bind()
{
    if (name_ == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        name_ = name;
    }
    glBindTexture(GL_TEXTURE_2D, name_);
    if (!uploaded_) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, 3, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                     pixels.empty() ? nullptr : pixels.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        uploaded_ = true;
    }
}
