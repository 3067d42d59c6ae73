// The ship model drawn from its display list gives the picture of its
// shapes drawn one by one, and leaves the same current normal and texture
// point for what is drawn after it. Allowed: no pixel differing by more than
// 3 levels (the list holds the very same calls).
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

#include "ModelController.h"
#include "ventana_gl.h"

namespace {

class DibujoDelModelo : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(abrirVentanaGL(), ""); }

    static void escena()
    {
        glViewport(0, 0, kAnchoVentana, kAltoVentana);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45, 1.3333333333333333, 0.1, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(0.3, 0.4, 0.9, 0, 0.2, 0, 0, 1, 0);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        glEnable(GL_LIGHTING);
        glEnable(GL_COLOR_MATERIAL);
        glEnable(GL_LIGHT0);
        GLfloat sol[] = {1.5f, 1.55f, 1.98f, 0};
        GLfloat position[] = {0, 250, 1000, 1};
        glLightfv(GL_LIGHT0, GL_DIFFUSE, sol);
        glLightfv(GL_LIGHT0, GL_POSITION, position);
        glNormal3f(0, 0, 1);
        glTexCoord2f(0, 0);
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
        const std::vector<GLubyte> formaAForma = leer();
        // Making the list draws too; then from the list.
        for (int vez = 0; vez < 2; ++vez) {
            escena();
            mc.drawModel(nave, texturado);
            size_t distintos = 0, tinta = 0;
            const std::vector<GLubyte> lista = leer();
            for (size_t p = 0; p < lista.size(); p += 3) {
                bool d = false, t = false;
                for (int c = 0; c < 3; ++c) {
                    d = d || std::abs(lista[p + c] - formaAForma[p + c]) > 3;
                    t = t || formaAForma[p + c] != 0;
                }
                distintos += d;
                tinta += t;
            }
            EXPECT_EQ(distintos, 0u) << texturado << " " << vez;
            EXPECT_GT(tinta, 20000u) << texturado << " " << vez;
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
