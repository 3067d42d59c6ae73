/*
 * Loads the two flame textures on construction and draws the flame with immediate-mode quads
 * around `offset`. A texture that fails to load is kept as a null pointer, which render checks
 * before each bind.
 */
#include "FireEffect.h"

namespace {

std::unique_ptr<Texture> loadFlameTexture(const char* path) {
    auto texture = std::make_unique<Texture>(path);
    if (!texture->loadImage(path)) return nullptr;
    texture->wrap = GL_CLAMP;
    texture->filter = GL_LINEAR;
    return texture;
}

} // namespace

FireEffect::FireEffect()
    : fireTexture(loadFlameTexture("Data\\fire.png")),
      fireTopTexture(loadFlameTexture("Data\\firetop.png")) {}

void FireEffect::render() {
    float x = offset.x, y = offset.y, z = offset.z;
    // A missing texture draws its quads untextured in the material's colour.
    if (fireTopTexture) fireTopTexture->bind(); else glBindTexture(GL_TEXTURE_2D, 0);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1); glVertex3f(x - 0.5f, y + 0.5f, z);
    glTexCoord2f(0, 0); glVertex3f(x - 0.5f, y - 0.5f, z);
    glTexCoord2f(1, 0); glVertex3f(x + 0.5f, y - 0.5f, z);
    glTexCoord2f(1, 1); glVertex3f(x + 0.5f, y + 0.5f, z);
    glEnd();
    if (fireTexture) fireTexture->bind(); else glBindTexture(GL_TEXTURE_2D, 0);
    // Steps of 72 degrees give the quads at 0, 72, 144, 216 and 288. The matrix is pushed and
    // popped per quad, since glRotatef multiplies onto the current matrix and the angles would
    // otherwise add up.
    for (int angle = 0; angle < 360; angle += 72) {
        glPushMatrix();
        glRotatef(static_cast<float>(angle), 0, 0, 1);
        glBegin(GL_QUADS);
        glTexCoord2f(1, 0); glVertex3f(x - 0.6f, y, z - 2.3f);
        glTexCoord2f(1, 1); glVertex3f(x - 0.6f, y, z);
        glTexCoord2f(0, 1); glVertex3f(x + 0.6f, y, z);
        glTexCoord2f(0, 0); glVertex3f(x + 0.6f, y, z - 2.3f);
        glEnd();
        glPopMatrix();
    }
}
