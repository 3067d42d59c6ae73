// Turns image files into mip-mapped OpenGL textures through FreeImage.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <vector>

class TextureManager {
public:
    static TextureManager* getInstance();
    virtual ~TextureManager() = default;

    // Makes a new texture from the file and stores its name; an image that
    // cannot be read leaves `name` untouched.
    void loadTexture(const char* path, GLuint* name);

    // The pixels of a decoded 24-bit image as packed RGB triples, read row
    // by row at the bitmap's pitch. Empty when the image cannot be read.
    static std::vector<std::uint8_t> readRGB(const char* path, unsigned& width, unsigned& height);

private:
    TextureManager() = default;
};
