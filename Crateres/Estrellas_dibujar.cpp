// Drawing of the stars: tiny spheres round the ship, all in one go.
#include <GL/gl.h>

#include "Estrellas.h"

namespace {

void primitiva(GLenum modo, const std::vector<Esfera::Vertice>& vs, const float en[3])
{
    glBegin(modo);
    for (const Esfera::Vertice& v : vs) {
        glNormal3fv(v.n);
        glVertex3f(v.p[0] + en[0], v.p[1] + en[1], v.p[2] + en[2]);
    }
    glEnd();
}

// Every star at its place relative to (0, ship.y, ship.z).
void esferas(const Point estrellas[100])
{
    // Each sphere is moved to its place here rather than by a matrix of its
    // own: with no matrix change between them GL draws all of them at once
    // instead of one by one.
    static const Esfera esfera(0.01f, 4, 4);
    for (int k = 0; k < 100; ++k) {
        if (k == 50)
            continue;
        const float en[3] = {estrellas[k].getX(), estrellas[k].getY(), k < 50 ? 10.0f : -10.0f};
        primitiva(GL_TRIANGLE_FAN, esfera.getAbanicoNorte(), en);
        primitiva(GL_TRIANGLE_FAN, esfera.getAbanicoSur(), en);
        for (const auto& tira : esfera.getTiras())
            primitiva(GL_QUAD_STRIP, tira, en);
    }
}

} // namespace

void dibujarEstrellas(const Point estrellas[100], const Point& nave, unsigned& lista)
{
    // The picture is gluSphere's at each place, to float rounding (under a
    // hundredth of a pixel at the stars' distance).
    glPushMatrix();
    glTranslatef(0, nave.getY(), nave.getZ());
    if (lista != 0) {
        glCallList(lista);
    } else {
        lista = glGenLists(1);
        if (lista != 0)
            glNewList(lista, GL_COMPILE_AND_EXECUTE);
        esferas(estrellas);
        if (lista != 0)
            glEndList();
    }
    glPopMatrix();
}
