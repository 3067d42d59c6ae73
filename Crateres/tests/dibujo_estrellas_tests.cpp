// The stars drawn in one go give the picture of 99 gluSphere calls, each
// under its own matrix; and the sphere's vertices are gluSphere's. The
// spheres are placed with float rounding of their own, which could move a
// pixel; none may differ by more than 3 levels here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "Esfera.h"
#include "Estrellas.h"
#include "Utils.h"
#include "ventana_gl.h"

namespace {

class DibujoDeEstrellas : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(abrirVentanaGL(), ""); }

    static void escena(const float ojo[3], const float mira[3])
    {
        escenaDeRonda(ojo, mira);
        brilloDelSol();
        glShadeModel(GL_SMOOTH);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glColor3f(1, 1, 1);
    }
};

TEST_F(DibujoDeEstrellas, LaEsferaEsLaDeGLU)
{
    // A big sphere near the camera, turned, both ways.
    const float ojo[3] = {1.2f, 0.9f, 3}, mira[3] = {0, 0, 0};
    for (int cortes : {4, 8, 32}) {
        escena(ojo, mira);
        glRotatef(30, 1, 1, 0);
        std::unique_ptr<GLUquadric, void (*)(GLUquadric*)> q(gluNewQuadric(), gluDeleteQuadric);
        gluSphere(q.get(), 1, cortes, cortes);
        const std::vector<GLubyte> glu = leerVentana();
        escena(ojo, mira);
        glRotatef(30, 1, 1, 0);
        const Esfera e(1, cortes, cortes);
        auto primitiva = [](GLenum modo, const std::vector<Esfera::Vertice>& vs) {
            glBegin(modo);
            for (const Esfera::Vertice& v : vs) {
                glNormal3fv(v.n);
                glVertex3fv(v.p);
            }
            glEnd();
        };
        primitiva(GL_TRIANGLE_FAN, e.getAbanicoNorte());
        primitiva(GL_TRIANGLE_FAN, e.getAbanicoSur());
        for (const auto& t : e.getTiras())
            primitiva(GL_QUAD_STRIP, t);
        const Diferencia d = comparar(glu, leerVentana());
        EXPECT_EQ(d.distintos, 0u) << cortes << " slices";
        EXPECT_GT(d.tinta, 50000u) << cortes << " slices";
    }
}

TEST_F(DibujoDeEstrellas, DeUnaVezLaMismaImagenQueUnaAUna)
{
    std::srand(3);
    Point estrellas[100];
    for (Point& e : estrellas)
        e.set(Utils::randomNumber(-10, 10), Utils::randomNumber(-10, 10), 0);
    const Point nave(0.5f, -2, -3);
    // The round's start view along -z, and the other way.
    const float ojos[2][3] = {{0, 0, 0}, {0, -1, -8}}, miras[2][3] = {{0, 0, -1}, {0, -1.2f, 5}};
    for (int v = 0; v < 2; ++v) {
        escena(ojos[v], miras[v]);
        std::unique_ptr<GLUquadric, void (*)(GLUquadric*)> q(gluNewQuadric(), gluDeleteQuadric);
        for (int k = 0; k < 100; ++k) {
            if (k == 50)
                continue;
            glPushMatrix();
            glTranslatef(estrellas[k].getX(), estrellas[k].getY() + nave.getY(),
                         k < 50 ? nave.getZ() + 10 : nave.getZ() - 10);
            gluSphere(q.get(), 0.01, 4, 4);
            glPopMatrix();
        }
        const std::vector<GLubyte> unaAUna = leerVentana();
        // Twice: making the list, then from it.
        for (unsigned lista = 0, vez = 0; vez < 2; ++vez) {
            escena(ojos[v], miras[v]);
            dibujarEstrellas(estrellas, nave, lista);
        }
        const Diferencia d = comparar(unaAUna, leerVentana());
        // The stars are specks of a pixel or two; a few are in view, and
        // none of their pixels moves.
        EXPECT_GT(d.tinta, 5u) << v;
        EXPECT_EQ(d.distintos, 0u) << v;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

} // namespace
