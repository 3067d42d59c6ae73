/*
 * Loads a picture into a texture and draws it as a quad one unit per pixel, with its children on
 * top.
 */
#include "GuiImage.h"

#include <cstdio>

bool GuiImage::setImage(const std::string& path) {
    // Dropping the old texture first means a failed load leaves nothing to draw, not the previous
    // picture.
    texture.reset();
    auto t = std::make_unique<Texture>(path);
    if (!t->loadImage(path)) {
        std::printf("Error loading texture '%s'\n", path.c_str());
        return false;
    }
    t->wrap = GL_REPEAT;
    t->filter = GL_LINEAR;
    texture = std::move(t);
    std::printf("Loaded texture '%s'\n", path.c_str());
    return true;
}

void GuiImage::render() {
    glPushMatrix();
    glTranslatef(x, y, 0);
    if (texture && texture->bind()) {
        // The size is read from the texture's image, which must therefore still exist after
        // binding.
        float w = static_cast<float>(texture->image->width);
        float h = static_cast<float>(texture->image->height);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0); glVertex2f(0, 0);
        glTexCoord2f(1, 0); glVertex2f(w, 0);
        glTexCoord2f(1, 1); glVertex2f(w, h);
        glTexCoord2f(0, 1); glVertex2f(0, h);
        glEnd();
    }
    renderChildren();
    glPopMatrix();
}
