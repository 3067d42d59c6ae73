// Drawing of the explosion fragments: one by one under their own matrices,
// or all in one batch.
#include <GL/gl.h>

#include "ExplosionParticle.h"

void ExplosionParticle::show(bool)
{
    girar();
    dibujar();
}

void ExplosionParticle::dibujar() const
{
    glPushMatrix();
    glTranslatef(posicion.getX(), posicion.getY(), posicion.getZ());
    glRotatef(vertical.getZ(), 1, 0, 0);
    glRotatef(vertical.getY(), 0, 1, 0);
    glRotatef(vertical.getX(), 0, 0, 1);
    glColor3f(0.4f, 0.4f, 0.4f);
    glBegin(GL_TRIANGLES);
    glVertex3f(0, 0, 0);
    glVertex3f(0.2f, 0, 0);
    glVertex3f(0.1f, 0.14f, 0);
    glEnd();
    glColor3f(1, 1, 1);
    glPopMatrix();
}

void dibujarFragmentos(const std::list<std::unique_ptr<ExplosionParticle>>& fragmentos)
{
    for (const auto& f : fragmentos)
        f->girar();
    dibujarEnLote(fragmentos);
}

void dibujarEnLote(const std::list<std::unique_ptr<ExplosionParticle>>& fragmentos)
{
    if (fragmentos.empty())
        return;
    // Each fragment is lit with the normal left current by what was drawn
    // before it, which GL turns with the fragment's matrix: turned here the
    // same way, the lighting is the same. What moves is float rounding, far
    // under a pixel.
    GLfloat normal[4] = {0, 0, 1, 0};
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    glColor3f(0.4f, 0.4f, 0.4f);
    glBegin(GL_TRIANGLES);
    for (const auto& f : fragmentos) {
        float esquinas[9], girada[3];
        f->colocar(esquinas, normal, girada);
        glNormal3fv(girada);
        for (int k = 0; k < 3; ++k)
            glVertex3fv(esquinas + 3 * k);
    }
    glEnd();
    glNormal3fv(normal);
    glColor3f(1, 1, 1);
}
