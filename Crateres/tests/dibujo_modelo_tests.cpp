// The ship model drawn from its display list gives the picture of its
// shapes drawn one by one, and leaves the same current normal and texture
// point for what is drawn after it. Allowed: no pixel differing by more than
// 3 levels (the list holds the very same calls).
#include <gtest/gtest.h>

#include <vector>

#include "ModelController.h"
#include "ventana_gl.h"

namespace {

class DibujoDelModelo : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(abrirVentanaGL(), ""); }

    static void escena()
    {
        const float ojo[3] = {0.3f, 0.4f, 0.9f}, mira[3] = {0, 0.2f, 0};
        escenaDeRonda(ojo, mira);
        glNormal3f(0, 0, 1);
        glTexCoord2f(0, 0);
    }
};

TEST_F(DibujoDelModelo, DesdeSuListaLaMismaImagen)
{
    ModelController mc;
    Model* nave = mc.loadModel("spaceship_01.obj", "spaceship_01.mtl", "res/");
    ASSERT_NE(nave, nullptr) << mc.getError();
    for (bool texturado : {true, false}) {
        escena();
        mc.dibujarFormaAForma(nave, texturado);
        GLfloat normal[4], textura[4];
        glGetFloatv(GL_CURRENT_NORMAL, normal);
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, textura);
        const std::vector<GLubyte> formaAForma = leerVentana();
        // Making the list draws too; then from the list.
        for (int vez = 0; vez < 2; ++vez) {
            escena();
            mc.drawModel(nave, texturado);
            const Diferencia d = comparar(formaAForma, leerVentana());
            EXPECT_EQ(d.distintos, 0u) << texturado << " " << vez;
            EXPECT_GT(d.tinta, 20000u) << texturado << " " << vez;
            GLfloat n[4], t[4];
            glGetFloatv(GL_CURRENT_NORMAL, n);
            glGetFloatv(GL_CURRENT_TEXTURE_COORDS, t);
            for (int e = 0; e < 3; ++e)
                EXPECT_FLOAT_EQ(n[e], normal[e]) << texturado << " " << vez;
            for (int e = 0; e < 2; ++e)
                EXPECT_FLOAT_EQ(t[e], textura[e]) << texturado << " " << vez;
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
