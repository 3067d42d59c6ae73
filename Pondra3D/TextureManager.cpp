#include "TextureManager.h"

#include <algorithm>
#include <cstdio>

#include <FreeImage.h>

#include "ResourcePath.h"

namespace {

// Holds a FreeImage bitmap and unloads it.
class Bitmap {
public:
    explicit Bitmap(FIBITMAP* dib) : _dib(dib) {}
    ~Bitmap() { if (_dib) FreeImage_Unload(_dib); }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    FIBITMAP* get() const { return _dib; }
    void reset(FIBITMAP* dib)
    {
        if (_dib && _dib != dib)
            FreeImage_Unload(_dib);
        _dib = dib;
    }

private:
    FIBITMAP* _dib;
};

class Lock {
public:
    explicit Lock(pthread_mutex_t& m) : _m(m) { pthread_mutex_lock(&_m); }
    ~Lock() { pthread_mutex_unlock(&_m); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    pthread_mutex_t& _m;
};

bool Upload(const unsigned char* bits, unsigned pitch, int height, int width, GLuint& name,
            int bytesPerPixel, GLenum format)
{
    if (width <= 0 || height <= 0 || !bits)
        return false;
    const std::vector<unsigned char> pixels = TextureManager::PackPixels(bits, pitch, height, width, bytesPerPixel);
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format,
                 GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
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

GLuint TextureManager::LoadTexture(const std::string& path, int& width, int& height)
{
    {
        Lock lock(_textureLock);
        auto it = _textures.find(path);
        if (it != _textures.end() && it->second != 0)
            return it->second;
    }

    const std::string file = ResourcePath(path);
    if (FreeImage_GetFileType(file.c_str(), 0) != FIF_PNG)
        return 0;
    Bitmap image(FreeImage_Load(FIF_PNG, file.c_str(), PNG_DEFAULT));
    if (!image.get()) {
        std::printf("Failed to load image %s: dib is null.\n", path.c_str());
        return 0;
    }
    FIBITMAP* dib = image.get();
    width = static_cast<int>(FreeImage_GetWidth(dib));
    height = static_cast<int>(FreeImage_GetHeight(dib));

    GLuint name = 0;
    const unsigned bpp = FreeImage_GetBPP(dib);
    const FREE_IMAGE_COLOR_TYPE type = FreeImage_GetColorType(dib);
    if (FreeImage_GetImageType(dib) == FIT_BITMAP) {
        if (bpp == 32 && type == FIC_RGBALPHA) {
            if (!UploadRGBA(FreeImage_GetBits(dib), FreeImage_GetPitch(dib), height, width, name))
                name = 0;
        } else if (bpp == 24 || type == FIC_RGB) {
            if (bpp != 24)
                image.reset(FreeImage_ConvertTo24Bits(dib));
            if (image.get() && !UploadRGB(FreeImage_GetBits(image.get()), FreeImage_GetPitch(image.get()),
                                          height, width, name))
                name = 0;
        }
    }

    Lock lock(_textureLock);
    _textures.emplace(path, name);
    if (name != 0)
        _textures[path] = name;
    return name;
}

const HeightGrid& TextureManager::LoadHeightmap(const std::string& path, int a, int b, float scale)
{
    a = std::max(a, 1);
    b = std::max(b, 1);
    const auto key = std::make_tuple(path, a, b);
    {
        Lock lock(_heightmapLock);
        auto it = _heightmaps.find(key);
        if (it != _heightmaps.end())
            return it->second;
    }

    HeightGrid grid(static_cast<size_t>(b), std::vector<float>(static_cast<size_t>(a), 0.0f));
    ++_heightmapReads;
    const std::string file = ResourcePath(path);
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(file.c_str(), 0);
    if (format == FIF_UNKNOWN)
        format = FreeImage_GetFIFFromFilename(file.c_str());
    Bitmap image(format == FIF_UNKNOWN ? nullptr : FreeImage_Load(format, file.c_str(), 0));
    if (!image.get()) {
        std::printf("Failed to load image %s: dib is null.\n", path.c_str());
    } else {
        // Grey, palettised and deeper images are all read as 24-bit colour.
        Bitmap rgb(FreeImage_ConvertTo24Bits(image.get()));
        FIBITMAP* dib = rgb.get();
        const int w = dib ? static_cast<int>(FreeImage_GetWidth(dib)) : 0;
        const int h = dib ? static_cast<int>(FreeImage_GetHeight(dib)) : 0;
        if (w > 0 && h > 0) {
            const int stepX = std::max(1, b > 1 ? w / (b - 1) : 1);
            const int stepY = std::max(1, a > 1 ? h / (a - 1) : 1);
            for (int i = 0; i < b; ++i) {
                const unsigned x = static_cast<unsigned>(std::min(i * stepX, w - 1));
                for (int j = 0; j < a; ++j) {
                    const unsigned y = static_cast<unsigned>(std::min(j * stepY, h - 1));
                    RGBQUAD c{};
                    if (FreeImage_GetPixelColor(dib, x, y, &c))
                        grid[i][j] = (static_cast<float>(c.rgbRed) + c.rgbGreen + c.rgbBlue) * scale;
                }
            }
        } else {
            std::printf("Failed to load image %s: dib is null.\n", path.c_str());
        }
    }

    Lock lock(_heightmapLock);
    auto inserted = _heightmaps.emplace(key, std::move(grid));
    return inserted.first->second;
}
