#include "TextureImage.h"

#include <FreeImage.h>
#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cerrno>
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
    FREE_IMAGE_FORMAT type = FreeImage_GetFileType(filename.c_str(), 0);
    if (type == FIF_UNKNOWN)
        type = FreeImage_GetFIFFromFilename(filename.c_str());
    FIBITMAP* loaded = nullptr;
    if (type != FIF_UNKNOWN && FreeImage_FIFSupportsReading(type))
        loaded = FreeImage_Load(type, filename.c_str(), 0);
    else
        std::printf("No lo soporta\n");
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
    if (w == 0 || h == 0)
        return image;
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
