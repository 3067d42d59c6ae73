// Drawing the exhaust: camera-facing textured quads.
#include "CParticle.h"
#include "EmisorDeParticulas.h"
#include "TextureManager.h"

#include <GL/gl.h>

#include <cmath>

namespace {
constexpr float kRadianesAGrados = 180.0f / 3.14159265358979f;
}

void EmisorDeParticulas::render() const
{
    TextureManager& tm = TextureManager::Inst();
    if (!tm.TextureExists(textura_))
        return;
    glDisable(GL_LIGHTING);
    tm.BindTexture(textura_);
    if (activo_)
        for (const CParticle& p : particulas_)
            p.render();
    glEnable(GL_LIGHTING);
}

void CParticle::render() const
{
    if (restante <= 0.0f)
        return;
    if (!padre) {
        TextureManager& tm = TextureManager::Inst();
        if (!tm.TextureExists(textura))
            return;
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        tm.BindTexture(textura);
    }
    const unsigned c = static_cast<unsigned>(color);
    glColor4ub(static_cast<GLubyte>((c >> 16) & 0xFF), static_cast<GLubyte>((c >> 8) & 0xFF),
               static_cast<GLubyte>(c & 0xFF), static_cast<GLubyte>((c >> 24) & 0xFF));
    glPushMatrix();
    glTranslatef(posicion.x, posicion.y, posicion.z);
    const CVector& t = aCamara;
    if (std::fabs(t.z) >= 0.01f) {
        if (std::fabs(t.y) >= 0.01f)
            glRotatef(std::atan(t.y / t.z) * kRadianesAGrados, 1, 0, 0);
        if (std::fabs(t.x) >= 0.01f)
            glRotatef(std::atan(t.x / t.z) * kRadianesAGrados, 0, 1, 0);
    } else if (std::fabs(t.x) < 0.01f) {
        glRotatef(90.0f, 1, 0, 0);
    } else {
        glRotatef(90.0f, 0, 1, 0);
        if (std::fabs(t.y) > 0.01f)
            glRotatef(std::atan(t.y / t.x) * kRadianesAGrados, 1, 0, 0);
    }
    const float s = tam / 2.0f;
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex3f(-s, s, 0);
    glTexCoord2f(0, 0);
    glVertex3f(-s, -s, 0);
    glTexCoord2f(1, 0);
    glVertex3f(s, -s, 0);
    glTexCoord2f(1, 1);
    glVertex3f(s, s, 0);
    glEnd();
    glPopMatrix();
    if (!padre) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}
