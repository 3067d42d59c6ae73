/*
 * Decodes an image file into packed RGB bytes and uploads them as a texture with mipmaps. readRGB
 * does the decoding without touching OpenGL and reports failure as an empty vector; loadTexture
 * then returns before it creates a texture name. Uploading needs a current GL context.
 */
#include "TextureManager.h"

#include <FreeImage.h>
#include <GL/glu.h>

#include <memory>

namespace {

struct BitmapDeleter {
    void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

// Larger images are refused rather than decoded into a huge upload.
constexpr unsigned maxSide = 8192;

} // namespace

TextureManager* TextureManager::getInstance()
{
    static TextureManager* instance = new TextureManager();
    return instance;
}

std::vector<std::uint8_t> TextureManager::readRGB(const char* path, unsigned& width, unsigned& height)
{
    // Cleared first and set again only at the end, so a failed read leaves both at 0.
    width = height = 0;
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path, 0);
    if (format == FIF_UNKNOWN)
        return {};
    Bitmap loaded(FreeImage_Load(format, path, 0));
    if (!loaded)
        return {};
    // The conversion returns a separate bitmap, so both are held and unloaded on every return
    // path.
    Bitmap rgb(FreeImage_ConvertTo24Bits(loaded.get()));
    if (!rgb)
        return {};
    const unsigned w = FreeImage_GetWidth(rgb.get());
    const unsigned h = FreeImage_GetHeight(rgb.get());
    if (w == 0 || h == 0 || w > maxSide || h > maxSide)
        return {};
    std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * h * 3);
    for (unsigned row = 0; row < h; ++row) {
        // FreeImage pads its lines and stores the bottom one first; each is fetched by its own
        // pointer, and the order suits OpenGL, whose first row is also the bottom.
        const BYTE* line = FreeImage_GetScanLine(rgb.get(), static_cast<int>(row));
        std::uint8_t* out = &pixels[static_cast<size_t>(row) * w * 3];
        for (unsigned col = 0; col < w; ++col) {
            // FreeImage's byte order depends on the platform, hence the index constants.
            out[col * 3 + 0] = line[col * 3 + FI_RGBA_RED];
            out[col * 3 + 1] = line[col * 3 + FI_RGBA_GREEN];
            out[col * 3 + 2] = line[col * 3 + FI_RGBA_BLUE];
        }
    }
    width = w;
    height = h;
    return pixels;
}

void TextureManager::loadTexture(const char* path, GLuint* name)
{
    unsigned width = 0, height = 0;
    const std::vector<std::uint8_t> pixels = readRGB(path, width, height);
    if (pixels.empty())
        return;
    glGenTextures(1, name);
    glBindTexture(GL_TEXTURE_2D, *name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The rows are packed RGB triples, so a row need not be 4-byte aligned.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, static_cast<GLint>(width), static_cast<GLint>(height), GL_RGB,
                      GL_UNSIGNED_BYTE, pixels.data());
}
