/*
 * Draws a burst of glowing squares and moves them, all from one array that lives as long as the
 * process. Each draw() first renews speed, life and colour through respawnAll(), then paints each
 * particle and hands it to advance(). Positions carry over from draw to draw, so two exhausts
 * drawn in one frame move the same particles twice.
 */
#include "ParticleSystem.h"

#include <GL/gl.h>

#include <cstdlib>

std::array<Particle, kParticleCount>& particles()
{
    static std::array<Particle, kParticleCount> all;
    return all;
}

namespace {
// Gives 0.003 to 0.102 in steps of 0.001; it is never 0, so life keeps running down.
float newFade() { return static_cast<float>(std::rand() % 100) / 1000.0f + 0.003f; }
} // namespace

ParticleSystem::ParticleSystem() : texture_(TextureImage::load("Texturas/Particle.png")) {}

// Leaves x, y and z alone, so the spray spreads on from where the last draw left it.
void ParticleSystem::respawnAll()
{
    for (Particle& p : particles()) {
        p.active = true;
        p.life = 1.0f;
        p.fade = newFade();
        p.red = 0.5f;
        p.green = 0.5f;
        p.blue = 1.0f;
        p.xSpeed = static_cast<float>((std::rand() % 50 - 26) * 2);
        p.ySpeed = static_cast<float>((std::rand() % 50 - 25) * 5);
        p.zSpeed = static_cast<float>((std::rand() % 50 - 25) * 2);
        p.xGravity = 0.0f;
        p.yGravity = -3.5f;
        p.zGravity = 0.0f;
    }
}

void ParticleSystem::advance(Particle& p)
{
    p.x += p.xSpeed / 2000.0f;
    p.y += p.ySpeed / 2000.0f;
    p.z += p.zSpeed / 2000.0f;
    p.xSpeed += p.xGravity;
    p.ySpeed += p.yGravity;
    p.zSpeed += p.zGravity;
    p.life -= p.fade;
    // From life 1, a fade of 0.05 leaves 0.95 and the particle drifts on; 0.102 leaves 0.898 and
    // it restarts at the origin.
    if (p.life < 0.9f) {
        p.life = 1.0f;
        p.fade = newFade();
        p.x = p.y = p.z = 0.0f;
        p.xSpeed = static_cast<float>(std::rand() % 60 - 32);
        p.ySpeed = static_cast<float>(std::rand() % 60 - 30);
        p.zSpeed = static_cast<float>(std::rand() % 60 - 30);
        p.red = 0.5f;
        p.green = 0.5f;
        p.blue = 1.0f;
    }
}

void ParticleSystem::draw()
{
    glPushMatrix();
    glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT);
    // A glow adds light and hides nothing: it is depth-tested but writes no
    // depth, so it never cuts holes in what is drawn after it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING); // a glow is not lit
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_TEXTURE_2D);
    texture_.bind();
    // bind() uploads a single level, and the default minifying filter needs mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    respawnAll();
    // Also shrinks the -40 in z to -8, which cancels the 8.0 that PlayerShip::draw() adds.
    glScalef(0.2f, 0.2f, 0.2f);
    for (Particle& p : particles()) {
        if (!p.active)
            continue;
        glColor4f(p.red, p.green, p.blue, p.life);
        glBegin(GL_TRIANGLE_STRIP);
        glTexCoord2f(1, 1); glVertex3f(p.x + 0.2f, p.y + 0.2f, p.z - 40.0f);
        glTexCoord2f(0, 1); glVertex3f(p.x - 0.2f, p.y + 0.2f, p.z - 40.0f);
        glTexCoord2f(1, 0); glVertex3f(p.x + 0.2f, p.y - 0.2f, p.z - 40.0f);
        glTexCoord2f(0, 0); glVertex3f(p.x - 0.2f, p.y - 0.2f, p.z - 40.0f);
        glEnd();
        advance(p);
    }
    glPopAttrib(); // blending, textures, lighting, culling and depth writes as they were
    glPopMatrix();
}
