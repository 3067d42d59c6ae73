// Explosion fragments drawn in one batch give the picture of fragments drawn
// one by one under their own matrices: the same corners, and the same
// lighting from the normal left current before them. Allowed: under 1 % of
// the pixels differing by more than 3 levels in a channel (the batch places
// the corners with float rounding of its own, far under a pixel).
#include <gtest/gtest.h>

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
        const float ojo[3] = {0.3f, 0.5f, 2}, mira[3] = {0, 0, -1};
        escenaDeRonda(ojo, mira);
        brilloDelSol();
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glShadeModel(GL_SMOOTH);
        glNormal3f(0.3f, 0.8f, -0.52f);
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
    const std::vector<GLubyte> unoAUno = leerVentana();
    escena();
    dibujarEnLote(fragmentos);
    const Diferencia d = comparar(unoAUno, leerVentana());
    const double total = kAnchoVentana * kAltoVentana;
    EXPECT_LT(d.distintos / total, 0.01);
    EXPECT_GT(d.tinta / total, 0.05); // the fragments are in the picture
    // The batch leaves the current normal as it found it, as the matrices do.
    GLfloat normal[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    for (int e = 0; e < 3; ++e)
        EXPECT_FLOAT_EQ(normal[e], normalTras[e]);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
