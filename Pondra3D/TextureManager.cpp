/*
 * Turns picture files into GL textures and height grids and keeps both in caches, each under its
 * own mutex. The locks are held for the lookup and again for the insertion, not while a file is
 * read and decoded, so two threads may load the same path at once. A failed texture yields the
 * name 0, a failed heightmap a grid of zeros. Textures are uploaded on the calling thread, which
 * needs a current GL context.
 */
#include "TextureManager.h"

#include <algorithm>
#include <cstdio>

#include <FreeImage.h>

#include "ResourcePath.h"
#include "checked_read.h"

namespace {

// Holds a mutex for the length of a scope, early returns included. The mutexes have default
// attributes, so a thread must not lock the same one twice.
class Lock {
public:
    explicit Lock(pthread_mutex_t& m) : _m(m) { pthread_mutex_lock(&_m); }
    ~Lock() { pthread_mutex_unlock(&_m); }
    // A copy would unlock the mutex a second time.
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    pthread_mutex_t& _m;
};

// Makes a texture and puts its name in `name`; returns false, with `name` untouched, when there
// are no pixels.
bool Upload(const unsigned char* bits, unsigned pitch, int height, int width, GLuint& name,
            int bytesPerPixel, GLenum format)
{
    if (width <= 0 || height <= 0 || !bits)
        return false;
    const std::vector<unsigned char> pixels = TextureManager::PackPixels(bits, pitch, height, width, bytesPerPixel);
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The packed rows have no padding: 3 RGB pixels take 9 bytes, but with the default alignment
    // of 4 GL would step 12 bytes to the next row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format,
                 GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Only level 0 is uploaded. GL's default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Keeps linear filtering from blending in the opposite edge, which would show as seams between
    // sky faces or ground tiles.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

} // namespace

// Copies rows into one contiguous block, with the red and blue bytes of
// each pixel swapped (FreeImage keeps blue, green, red on this machine).
std::vector<unsigned char> TextureManager::PackPixels(const unsigned char* bits, unsigned pitch, int height, int width,
                                      int bytesPerPixel)
{
    std::vector<unsigned char> out(static_cast<size_t>(width) * height * bytesPerPixel);
    for (int row = 0; row < height; ++row) {
        // The pitch may exceed the row's own bytes, as FreeImage pads rows to 4, so source and
        // target advance by different steps.
        const unsigned char* src = bits + static_cast<size_t>(row) * pitch;
        unsigned char* dst = &out[static_cast<size_t>(row) * width * bytesPerPixel];
        for (int x = 0; x < width; ++x) {
            const unsigned char* s = src + static_cast<size_t>(x) * bytesPerPixel;
            unsigned char* d = dst + static_cast<size_t>(x) * bytesPerPixel;
            d[0] = s[FI_RGBA_RED];
            d[1] = s[FI_RGBA_GREEN];
            d[2] = s[FI_RGBA_BLUE];
            if (bytesPerPixel == 4)
                d[3] = s[FI_RGBA_ALPHA];
        }
    }
    return out;
}

// Fills the grid with a samples along z and b along x, each the sum of red, green and blue times
// scale: white at 0.05 gives 765 * 0.05 = 38.25. A cell whose pixel cannot be read keeps its
// earlier value.
bool TextureManager::SampleHeights(const std::vector<std::uint8_t>& bytes, FREE_IMAGE_FORMAT format, int a, int b,
                                   float scale, HeightGrid& grid, std::string& why)
{
    Bitmap image = picture::Decode(bytes, format, why);
    if (!image)
        return false;
    // Grey, palettised and deeper images are all read as 24-bit colour.
    Bitmap rgb(FreeImage_ConvertTo24Bits(image.get()));
    FIBITMAP* dib = rgb.get();
    const int w = dib ? static_cast<int>(FreeImage_GetWidth(dib)) : 0;
    const int h = dib ? static_cast<int>(FreeImage_GetHeight(dib)) : 0;
    // A failed conversion arrives here too, as a size of 0 x 0.
    if (w <= 0 || h <= 0) {
        why = "dib is null";
        return false;
    }
    // The step is rounded down and at least 1. A picture 512 wide read at 82 samples steps by 6
    // and ends at pixel 486; one 40 wide steps by 1 and repeats its last pixel from sample 39 on.
    const int stepX = std::max(1, b > 1 ? w / (b - 1) : 1);
    const int stepY = std::max(1, a > 1 ? h / (a - 1) : 1);
    for (int i = 0; i < b && static_cast<size_t>(i) < grid.size(); ++i) {
        const unsigned x = static_cast<unsigned>(std::min(i * stepX, w - 1));
        for (int j = 0; j < a && static_cast<size_t>(j) < grid[static_cast<size_t>(i)].size(); ++j) {
            const unsigned y = static_cast<unsigned>(std::min(j * stepY, h - 1));
            RGBQUAD c{};
            if (FreeImage_GetPixelColor(dib, x, y, &c))
                grid[static_cast<size_t>(i)][static_cast<size_t>(j)] =
                    (static_cast<float>(c.rgbRed) + c.rgbGreen + c.rgbBlue) * scale;
        }
    }
    return true;
}

TextureManager* TextureManager::GetInstance()
{
    static TextureManager instance;
    return &instance;
}

TextureManager::TextureManager()
{
    pthread_mutex_init(&_textureLock, nullptr);
    pthread_mutex_init(&_heightmapLock, nullptr);
    FreeImage_Initialise(FALSE);
}

TextureManager::~TextureManager()
{
    FreeImage_DeInitialise();
    pthread_mutex_destroy(&_textureLock);
    pthread_mutex_destroy(&_heightmapLock);
}

bool TextureManager::UploadRGB(const unsigned char* bits, unsigned pitch, int height, int width, GLuint& name)
{
    return Upload(bits, pitch, height, width, name, 3, GL_RGB);
}

bool TextureManager::UploadRGBA(const unsigned char* bits, unsigned pitch, int height, int width, GLuint& name)
{
    return Upload(bits, pitch, height, width, name, 4, GL_RGBA);
}

GLuint TextureManager::LoadTexture(const std::string& path)
{
    int w = 0, h = 0;
    return LoadTexture(path, w, h);
}

// Sorts a picture by how it can be uploaded. NotPng and Refused come with a null bitmap, the other
// kinds with a bitmap; `why` is filled for Refused alone.
Bitmap TextureManager::TexturePicture(const std::vector<std::uint8_t>& bytes, TextureKind& kind, std::string& why)
{
    why.clear();
    if (!platform::looksLikePng(bytes.data(), bytes.size())) {
        kind = TextureKind::NotPng;
        return nullptr;
    }
    Bitmap dib = picture::Decode(bytes, FIF_PNG, why);
    if (!dib) {
        kind = TextureKind::Refused;
        return nullptr;
    }
    // Stands unless a case below changes it, so a palettised picture or one with 16 bits a channel
    // decodes but gets no texture.
    kind = TextureKind::NoTexture;
    const unsigned bpp = FreeImage_GetBPP(dib.get());
    const FREE_IMAGE_COLOR_TYPE type = FreeImage_GetColorType(dib.get());
    if (FreeImage_GetImageType(dib.get()) != FIT_BITMAP)
        return dib;
    if (bpp == 32 && type == FIC_RGBALPHA) {
        kind = TextureKind::Rgba;
    } else if (bpp == 24 || type == FIC_RGB) {
        // A 32-bit picture that FreeImage reports as plain RGB has to lose its fourth byte,
        // because UploadRGB reads 3 bytes a pixel.
        if (bpp != 24) {
            Bitmap rgb(FreeImage_ConvertTo24Bits(dib.get()));
            if (!rgb)
                return dib;
            dib = std::move(rgb);
        }
        kind = TextureKind::Rgb;
    }
    return dib;
}

// A cached texture is returned at once and leaves width and height as the caller set them; they
// are written only after a fresh decode.
GLuint TextureManager::LoadTexture(const std::string& path, int& width, int& height)
{
    {
        Lock lock(_textureLock);
        auto it = _textures.find(path);
        // A stored 0 is no hit: the file is tried again on the next call.
        if (it != _textures.end() && it->second != 0)
            return it->second;
    }

    // No file there is said by the caller, which knows what it missed.
    std::vector<std::uint8_t> bytes;
    std::string why;
    switch (picture::ReadFile(ResourcePath(path), bytes, why)) {
    case picture::ReadResult::Missing:
        return 0;
    case picture::ReadResult::Refused:
        std::printf("Failed to load image %s: %s.\n", path.c_str(), why.c_str());
        return 0;
    case picture::ReadResult::Read:
        break;
    }
    TextureKind kind = TextureKind::NotPng;
    Bitmap dib = TexturePicture(bytes, kind, why);
    // Silent like a missing file: `why` holds no reason in this case.
    if (kind == TextureKind::NotPng)
        return 0;
    if (kind == TextureKind::Refused) {
        std::printf("Failed to load image %s: %s.\n", path.c_str(), why.c_str());
        return 0;
    }
    width = static_cast<int>(FreeImage_GetWidth(dib.get()));
    height = static_cast<int>(FreeImage_GetHeight(dib.get()));

    GLuint name = 0;
    const unsigned char* bits = FreeImage_GetBits(dib.get());
    const unsigned pitch = FreeImage_GetPitch(dib.get());
    // For NoTexture neither upload runs, so the name stays 0 although the size has been reported.
    if (kind == TextureKind::Rgba && !UploadRGBA(bits, pitch, height, width, name))
        name = 0;
    if (kind == TextureKind::Rgb && !UploadRGB(bits, pitch, height, width, name))
        name = 0;

    Lock lock(_textureLock);
    // emplace leaves an existing entry alone. A real name is then written over it, for example
    // over the 0 of an earlier try, while a 0 never replaces a name.
    _textures.emplace(path, name);
    if (name != 0)
        _textures[path] = name;
    return name;
}

const HeightGrid& TextureManager::LoadHeightmap(const std::string& path, int a, int b, float scale)
{
    // At least one sample each way, so the conversions to size_t below cannot turn a negative
    // count into a huge one.
    a = std::max(a, 1);
    b = std::max(b, 1);
    // The scale is not part of the key: a path and size keep the scale of their first load.
    const auto key = std::make_tuple(path, a, b);
    {
        Lock lock(_heightmapLock);
        auto it = _heightmaps.find(key);
        if (it != _heightmaps.end())
            return it->second;
    }

    // Starts as flat ground, and is cached even when the picture fails, so unlike a texture it is
    // not tried again.
    HeightGrid grid(static_cast<size_t>(b), std::vector<float>(static_cast<size_t>(a), 0.0f));
    ++_heightmapReads;
    const std::string file = ResourcePath(path);
    std::vector<std::uint8_t> bytes;
    std::string why;
    switch (picture::ReadFile(file, bytes, why)) {
    case picture::ReadResult::Missing:
        std::printf("Failed to load image %s: dib is null.\n", path.c_str());
        break;
    case picture::ReadResult::Refused:
        std::printf("Failed to load image %s: %s.\n", path.c_str(), why.c_str());
        break;
    case picture::ReadResult::Read: {
        // The content decides the format; the file's extension is asked only when the content is
        // not recognised.
        FREE_IMAGE_FORMAT format = picture::FormatOf(bytes);
        if (format == FIF_UNKNOWN)
            format = FreeImage_GetFIFFromFilename(file.c_str());
        if (!SampleHeights(bytes, format, a, b, scale, grid, why))
            std::printf("Failed to load image %s: %s.\n", path.c_str(), why.c_str());
        break;
    }
    }

    Lock lock(_heightmapLock);
    // If another thread stored this key meanwhile, emplace keeps that grid, and the returned
    // reference is to the stored one.
    auto inserted = _heightmaps.emplace(key, std::move(grid));
    return inserted.first->second;
}
