/*
 * Carries an image from file to GL in stages: loadImage decodes without touching GL, the first
 * bind calls upload while needsUpload is set, and later binds only select the finished texture and
 * load its matrix.
 */
#include "Texture.h"

Texture::Texture(std::string path_) : path(std::move(path_)) {}

Texture::~Texture() {
    // An id of 0 means upload never made a texture, so no GL call is needed.
    if (id != 0) glDeleteTextures(1, &id);
}

bool Texture::loadImage(const std::string& file, int mode) {
    image = std::make_unique<Image>(::loadImage(file, mode));
    return image->valid();
}

bool Texture::opaque() const {
    if (!valid()) return false;
    if (opaque_ < 0) {
        bool all = true;
        // Only the four-byte layouts hold alpha, in byte 3 of each texel; RGB and Grey images
        // count as opaque without a scan.
        if (image->layout == PixelLayout::BGRA || image->layout == PixelLayout::RGBA)
            for (size_t i = 3; i < image->pixels.size() && all; i += 4) all = image->pixels[i] == 255;
        opaque_ = all ? 1 : 0;
    }
    return opaque_ == 1;
}

void Texture::upload() {
    if (!valid()) return;
    if (id == 0) glGenTextures(1, &id);
    glBindTexture(target, id);
    GLenum format = GL_BGRA;
    switch (image->layout) {
    case PixelLayout::BGRA: format = GL_BGRA; break;
    case PixelLayout::RGBA: format = GL_RGBA; break;
    case PixelLayout::RGB: format = GL_RGB; break;
    case PixelLayout::Grey: format = GL_LUMINANCE; break;
    }
    // Rows of 3- and 1-byte pixels are packed, not padded to 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(target, 0, GL_RGBA, image->width, image->height, 0, format, GL_UNSIGNED_BYTE,
                 image->pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
    needsUpload = false;
}

bool Texture::bind() {
    glActiveTexture(GL_TEXTURE0);
    if (!valid()) {
        glBindTexture(GL_TEXTURE_2D, 0);
        return false;
    }
    if (needsUpload) upload();
    glBindTexture(target, id);
    // The caller's matrix mode is read and put back, or its next matrix calls would change the
    // texture matrix.
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_TEXTURE);
    glLoadMatrixf(matrix.data());
    glMatrixMode(static_cast<GLenum>(mode));
    return true;
}
