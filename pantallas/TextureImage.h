// Pictures read through FreeImage into packed RGB pixels for textures, and
// the GL texture name that each one is uploaded to.
#pragma once

#include <string>
#include <vector>

class TextureImage {
public:
    TextureImage() = default;
    ~TextureImage();
    TextureImage(const TextureImage&) = delete;
    TextureImage& operator=(const TextureImage&) = delete;
    TextureImage(TextureImage&& other) noexcept;
    TextureImage& operator=(TextureImage&& other) noexcept;

    // Reads a PNG, JPEG or BMP picture file of at most 2048 pixels a side;
    // one that cannot be read, is of another kind, is cut short or too large
    // gives an empty 0 x 0 image after the loader's console lines (the
    // reason first).
    static TextureImage load(const std::string& filename);

    // Binds the texture name (made on first use) and uploads the pixels as
    // RGB the first time. Needs a GL context.
    void bind();

    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels; // red, green, blue; rows bottom-up, packed

private:
    void release();
    unsigned name_ = 0;
    bool uploaded_ = false;
};
