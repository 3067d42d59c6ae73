// The one place where image files become OpenGL textures or height grids.
// Both are read through FreeImage and kept by path for the whole run.
#pragma once

#include <pthread.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <GL/gl.h>

#include "PictureFile.h"

// grid[i][j]: i along the image's width, j along its height from the bottom row.
using HeightGrid = std::vector<std::vector<float>>;

class TextureManager {
public:
    static TextureManager* GetInstance();
    ~TextureManager();

    // A GL texture made from a PNG file, or 0. width and height are written
    // only when the image was loaded.
    GLuint LoadTexture(const std::string& path, int& width, int& height);
    GLuint LoadTexture(const std::string& path);

    // b columns of a heights, sampled from the image and scaled by `scale`.
    // An image that cannot be read gives a grid of zeros (after a message).
    const HeightGrid& LoadHeightmap(const std::string& path, int a, int b, float scale);

    // What a texture file's bytes make: 24-bit or 32-bit pixels, nothing
    // (not a PNG, said nowhere; a grey or palettised one, whose size is
    // still known), or a refusal with its reason.
    enum class TextureKind { Rgb, Rgba, NotPng, NoTexture, Refused };
    static Bitmap TexturePicture(const std::vector<std::uint8_t>& bytes, TextureKind& kind, std::string& why);

    // Fills the grid (b columns of a) from a heightmap file's bytes, whose
    // format is `format`: false, with the reason, when the picture is
    // refused or does not decode.
    static bool SampleHeights(const std::vector<std::uint8_t>& bytes, FREE_IMAGE_FORMAT format, int a, int b,
                              float scale, HeightGrid& grid, std::string& why);

    // Texture uploads of `height` rows of `width` pixels in FreeImage's
    // bottom-up order; `pitch` is the length of one stored row in bytes.
    static bool UploadRGB(const unsigned char* bits, unsigned pitch, int height, int width, GLuint& name);
    static bool UploadRGBA(const unsigned char* bits, unsigned pitch, int height, int width, GLuint& name);

    // The pixels of `height` stored rows (each `pitch` bytes long) as one
    // contiguous block of red, green, blue (and alpha) bytes.
    static std::vector<unsigned char> PackPixels(const unsigned char* bits, unsigned pitch, int height, int width,
                                                 int bytesPerPixel);

    // How many heightmap files were actually read (cache misses).
    int HeightmapReads() const { return _heightmapReads; }

private:
    TextureManager();

    std::map<std::string, GLuint> _textures;
    std::map<std::tuple<std::string, int, int>, HeightGrid> _heightmaps;
    pthread_mutex_t _textureLock;
    pthread_mutex_t _heightmapLock;
    int _heightmapReads = 0;
};
