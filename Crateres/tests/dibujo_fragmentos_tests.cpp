// Explosion fragments drawn in one batch give the picture of fragments drawn
// one by one under their own matrices: the same corners, and the same
// lighting from the normal left current before them. Allowed: under 1 % of
// the pixels differing by more than 3 levels in a channel (the batch places
// the corners with float rounding of its own, far under a pixel).
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdlib>
#include <list>
#include <memory>
#include <vector>

#include "ExplosionParticle.h"
#include "Utils.h"
#include "ventana_gl.h"

namespace {

class DibujoDeFragmentos : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(abrirVentanaGL(), ""); }

    // The GL state of the scene when the fragments are drawn, with the
    // normal that the last body drawn left current.
    static void escena()
    {
        glViewport(0, 0, kAnchoVentana, kAltoVentana);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45, 1.3333333333333333, 0.1, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(0.3, 0.5, 2, 0, 0, -1, 0, 1, 0);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glShadeModel(GL_SMOOTH);
        glEnable(GL_LIGHTING);
        glEnable(GL_COLOR_MATERIAL);
        glEnable(GL_LIGHT0);
        GLfloat sol[] = {1.5f, 1.55f, 1.98f, 0};
        GLfloat position[] = {0, 250, 1000, 1};
        glLightfv(GL_LIGHT0, GL_DIFFUSE, sol);
        glLightfv(GL_LIGHT0, GL_SPECULAR, sol);
        glLightfv(GL_LIGHT0, GL_POSITION, position);
        glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
        glNormal3f(0.3f, 0.8f, -0.52f);
    }

    static std::vector<GLubyte> leer()
    {
        std::vector<GLubyte> px(kAnchoVentana * kAltoVentana * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kAnchoVentana, kAltoVentana, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
};

TEST_F(DibujoDeFragmentos, EnLoteLaMismaImagenQueUnoAUno)
{
    // 300 fragments a few units before the camera, spun every way.
    std::srand(7);
    std::list<std::unique_ptr<ExplosionParticle>> fragmentos;
    for (int k = 0; k < 300; ++k) {
        auto f = std::make_unique<ExplosionParticle>();
        Point p(Utils::randomNumber(-1.5f, 1.5f), Utils::randomNumber(-1, 1), Utils::randomNumber(-4, -1));
        Point giro(Utils::randomNumber(-400, 400), Utils::randomNumber(-400, 400), Utils::randomNumber(-400, 400));
        f->setPosicion(&p);
        f->setVertical(&giro);
        fragmentos.push_back(std::move(f));
    }
    escena();
    for (const auto& f : fragmentos)
        f->dibujar();
    GLfloat normalTras[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_NORMAL, normalTras);
    const std::vector<GLubyte> unoAUno = leer();
    escena();
    dibujarEnLote(fragmentos);
    const std::vector<GLubyte> enLote = leer();
    size_t distintos = 0, tinta = 0;
    for (size_t p = 0; p < unoAUno.size(); p += 3) {
        bool d = false, t = false;
        for (int c = 0; c < 3; ++c) {
            d = d || std::abs(unoAUno[p + c] - enLote[p + c]) > 3;
            t = t || unoAUno[p + c] != 0;
        }
        distintos += d;
        tinta += t;
    }
    const double total = unoAUno.size() / 3.0;
    EXPECT_LT(distintos / total, 0.01);
    EXPECT_GT(tinta / total, 0.05); // the fragments are in the picture
    // The batch leaves the current normal as it found it, as the matrices do.
    GLfloat normal[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    for (int e = 0; e < 3; ++e)
        EXPECT_FLOAT_EQ(normal[e], normalTras[e]);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
