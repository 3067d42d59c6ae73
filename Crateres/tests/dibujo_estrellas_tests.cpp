// The stars drawn in one go give the picture of 99 gluSphere calls, each
// under its own matrix; and the sphere's vertices are gluSphere's. The
// spheres are placed with float rounding of their own, which could move a
// pixel; none may differ by more than 3 levels here.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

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
        glViewport(0, 0, kAnchoVentana, kAltoVentana);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45, 1.3333333333333333, 0.1, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(ojo[0], ojo[1], ojo[2], mira[0], mira[1], mira[2], 0, 1, 0);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        glShadeModel(GL_SMOOTH);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glEnable(GL_LIGHTING);
        glEnable(GL_COLOR_MATERIAL);
        glEnable(GL_LIGHT0);
        GLfloat sol[] = {1.5f, 1.55f, 1.98f, 0};
        GLfloat position[] = {0, 250, 1000, 1};
        glLightfv(GL_LIGHT0, GL_DIFFUSE, sol);
        glLightfv(GL_LIGHT0, GL_SPECULAR, sol);
        glLightfv(GL_LIGHT0, GL_POSITION, position);
        glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
        glColor3f(1, 1, 1);
    }

    static std::vector<GLubyte> leer()
    {
        std::vector<GLubyte> px(kAnchoVentana * kAltoVentana * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kAnchoVentana, kAltoVentana, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        return px;
    }

    // Pixels that differ by more than 3 levels, and pixels with ink in `a`.
    static void comparar(const std::vector<GLubyte>& a, const std::vector<GLubyte>& b, size_t& distintos, size_t& tinta)
    {
        distintos = tinta = 0;
        for (size_t p = 0; p < a.size(); p += 3) {
            bool d = false, t = false;
            for (int c = 0; c < 3; ++c) {
                d = d || std::abs(a[p + c] - b[p + c]) > 3;
                t = t || a[p + c] != 0;
            }
            distintos += d;
            tinta += t;
        }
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
        const std::vector<GLubyte> glu = leer();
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
        size_t distintos = 0, tinta = 0;
        comparar(glu, leer(), distintos, tinta);
        EXPECT_EQ(distintos, 0u) << cortes << " slices";
        EXPECT_GT(tinta, 50000u) << cortes << " slices";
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
        const std::vector<GLubyte> unaAUna = leer();
        // Twice: making the list, then from it.
        for (unsigned lista = 0, vez = 0; vez < 2; ++vez) {
            escena(ojos[v], miras[v]);
            dibujarEstrellas(estrellas, nave, lista);
        }
        size_t distintos = 0, tinta = 0;
        comparar(unaAUna, leer(), distintos, tinta);
        // The stars are specks of a pixel or two; a few are in view, and
        // none of their pixels moves.
        EXPECT_GT(tinta, 5u) << v;
        EXPECT_EQ(distintos, 0u) << v;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

} // namespace
