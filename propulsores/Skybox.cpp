#include "Skybox.h"

#include "TextureManager.h"

#include <GL/gl.h>

namespace {
const char* const kArchivoCielo = "textures/skyboxTextureSpace.jpg";
constexpr float L = 250.0f; // half the side of the box

struct Esquina {
    float x, y, z, u, v;
};

// The six faces, corners in drawing order with their place in the cross.
const Esquina kCaras[6][4] = {
    {{L, -L, -L, 0.5f, 0.334f}, {L, -L, L, 0.75f, 0.334f}, {L, L, L, 0.75f, 0.66f}, {L, L, -L, 0.5f, 0.66f}},
    {{L, L, -L, 0.5f, 0.66f}, {-L, L, -L, 0.75f, 0.66f}, {-L, L, L, 0.75f, 1.0f}, {L, L, L, 0.5f, 1.0f}},
    {{-L, -L, -L, 0.25f, 0.334f}, {L, -L, -L, 0.5f, 0.334f}, {L, L, -L, 0.5f, 0.66f}, {-L, L, -L, 0.25f, 0.66f}},
    {{L, -L, L, 0.25f, 0.66f}, {-L, -L, L, 0.5f, 0.66f}, {-L, L, L, 0.5f, 0.334f}, {L, L, L, 0.25f, 0.334f}},
    {{-L, -L, L, 0.0f, 0.66f}, {-L, -L, -L, 0.25f, 0.66f}, {-L, L, -L, 0.25f, 0.334f}, {-L, L, L, 0.0f, 0.334f}},
    {{L, -L, -L, 0.51f, 0.01f}, {-L, -L, -L, 0.749f, 0.01f}, {-L, -L, L, 0.749f, 0.334f}, {L, -L, L, 0.51f, 0.334f}},
};
} // namespace

Skybox::Skybox(int textura, float) : textura_(textura)
{
    TextureManager::Inst().LoadTexture(kArchivoCielo, static_cast<unsigned>(textura_), kFormatoBGR, kInternoRGB, 0,
                                       0, false);
}

// The box keeps no display list of its own; deleting the list named by
// its texture identifier (which none was compiled under) does nothing.
Skybox::~Skybox() = default;

void Skybox::reloadTextures()
{
    TextureManager::Inst().UnloadTexture(static_cast<unsigned>(textura_));
    TextureManager::Inst().LoadTexture(kArchivoCielo, static_cast<unsigned>(textura_), kFormatoBGR, kInternoRGB, 0,
                                       0, false);
}

void Skybox::dibujarCaja() const
{
    TextureManager::Inst().BindTexture(static_cast<unsigned>(textura_));
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    for (const auto& cara : kCaras)
        for (const Esquina& e : cara) {
            glTexCoord2f(e.u, e.v);
            glVertex3f(e.x, e.y, e.z);
        }
    glEnd();
}

void Skybox::render(float x, float z) const
{
    glPushMatrix();
    glTranslatef(x, 0.0f, z);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    dibujarCaja();
    glPopMatrix();
    ponerLuz(x, z);
}

void Skybox::ponerLuz(float x, float z) const
{
    glPushMatrix();
    glTranslatef(x, 0.0f, z);
    glEnable(GL_LIGHTING);
    const GLfloat difusa[] = {0.95f, 0.97f, 0.92f, 1.0f};
    const GLfloat ambiente[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat especular[] = {0.9f, 0.97f, 0.92f, 1.0f};
    const GLfloat posicion[] = {250.0f, 10.0f, 0.0f, 1.0f};
    const GLfloat direccion[] = {0.0f, 0.0f, 0.0f};
    glLightfv(GL_LIGHT1, GL_DIFFUSE, difusa);
    glLightfv(GL_LIGHT1, GL_AMBIENT, ambiente);
    glLightfv(GL_LIGHT1, GL_SPECULAR, especular);
    glLightfv(GL_LIGHT1, GL_POSITION, posicion);
    glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, direccion);
    glEnable(GL_LIGHT1);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}

// The box at the far end of the depth range, tested but not written: it
// shows only where the depth is still the cleared 1, that is where nothing
// was drawn, as if drawn first with everything over it. Blending is off,
// as the frame drawing it first has it (the overlay turns it off last).
void Skybox::dibujarAlFondo(float x, float z) const
{
    GLint funcion = GL_LESS;
    GLboolean mascara = GL_TRUE;
    glGetIntegerv(GL_DEPTH_FUNC, &funcion);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mascara);
    const bool mezcla = glIsEnabled(GL_BLEND);
    const bool luz = glIsEnabled(GL_LIGHTING);
    glPushMatrix();
    glTranslatef(x, 0.0f, z);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDepthRange(1.0, 1.0);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    dibujarCaja();
    glDepthRange(0.0, 1.0);
    glDepthMask(mascara);
    glDepthFunc(static_cast<GLenum>(funcion));
    if (mezcla)
        glEnable(GL_BLEND);
    if (luz)
        glEnable(GL_LIGHTING);
    glPopMatrix();
}
