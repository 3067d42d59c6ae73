// An image file turned into a GL texture with its own wrap mode, filter and
// texture matrix. The image is decoded wherever the owner asks; the GL
// texture is made on the main thread the first time the texture is bound.
#pragma once

#include "Image.h"
#include "MathHelpers.h"

#include <GL/glew.h>
#include <memory>
#include <string>

class Texture {
public:
    explicit Texture(std::string path);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Decodes the file into `image` (mode 0: 32-bit colour, 1: 8-bit grey).
    bool loadImage(const std::string& file, int mode = ImageColour32);
    bool valid() const { return image && image->valid(); }
    // A valid image with no texel below full alpha (worked out once).
    bool opaque() const;

    // Main thread only: creates the GL texture from the image.
    void upload();
    // Main thread only: uploads if needed, binds on texture unit 0 and loads
    // the texture matrix. Returns false (and binds no texture) when the
    // image is not valid, so a failed texture never shows the previous one.
    bool bind();

    std::string path;
    GLenum target = GL_TEXTURE_2D;
    GLuint id = 0;
    std::unique_ptr<Image> image;
    GLint wrap = GL_REPEAT;
    GLint filter = GL_LINEAR;
    bool needsUpload = true;
    Matrix4 matrix = identityMatrix();

private:
    mutable int opaque_ = -1; // -1 not yet known, else 0 or 1
};
