// The text overlay in a real GL context (software GL on the X server that
// DISPLAY names) with the game's font, from the game's run folder: the 2D
// mode's matrices and attributes, and a line of text on screen.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <SDL/SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "TextController.h"
#include "ventana_gl.h"

namespace {

constexpr int kAncho = kAnchoVentana, kAlto = kAltoVentana;

using Matriz = std::array<GLfloat, 16>;

Matriz matriz(GLenum cual)
{
    Matriz m{};
    glGetFloatv(cual, m.data());
    return m;
}

GLint entero(GLenum cual)
{
    GLint v = 0;
    glGetIntegerv(cual, &v);
    return v;
}

class TextoEnGL : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(abrirVentanaGL(), "");
        // Ends the test program with -50 when res/cour.ttf does not serve.
        TextController::getInstance()->init();
    }

    void SetUp() override
    {
        glViewport(0, 0, kAncho, kAlto);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-1, 1, -0.5, 0.5, 1, 50);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(1, 2, 3);
        while (glGetError() != GL_NO_ERROR) {
        }
    }

    TextController* tc = TextController::getInstance();
};

TEST_F(TextoEnGL, SalirSinHaberEntradoNoTocaLasMatrices)
{
    // The scene has a matrix of its own pushed.
    glPushMatrix();
    glTranslatef(4, 5, 6);
    const Matriz proyeccion = matriz(GL_PROJECTION_MATRIX), vista = matriz(GL_MODELVIEW_MATRIX);
    glEnable(GL_LIGHTING);
    tc->glDisable2D();
    EXPECT_EQ(matriz(GL_PROJECTION_MATRIX), proyeccion);
    EXPECT_EQ(matriz(GL_MODELVIEW_MATRIX), vista);
    EXPECT_EQ(entero(GL_MODELVIEW_STACK_DEPTH), 2);
    EXPECT_EQ(entero(GL_PROJECTION_STACK_DEPTH), 1);
    EXPECT_EQ(entero(GL_ATTRIB_STACK_DEPTH), 0);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glPopMatrix();
    glDisable(GL_LIGHTING);
}

TEST_F(TextoEnGL, EntrarYSalirDevuelvenLoQueHabia)
{
    const Matriz proyeccion = matriz(GL_PROJECTION_MATRIX), vista = matriz(GL_MODELVIEW_MATRIX);
    glEnable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    tc->glEnable2D();
    tc->glEnable2D(); // entering twice pushes once
    EXPECT_EQ(entero(GL_PROJECTION_STACK_DEPTH), 2);
    EXPECT_EQ(entero(GL_MODELVIEW_STACK_DEPTH), 2);
    // Overlay pixels: x from 0 to the viewport's width, y from the bottom.
    const Matriz orto{2.0f / kAncho, 0, 0, 0, 0, 2.0f / kAlto, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
    EXPECT_EQ(matriz(GL_PROJECTION_MATRIX), orto);
    const Matriz identidad{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(matriz(GL_MODELVIEW_MATRIX), identidad);
    // Text keeps its colour and stays filled.
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    GLint modos[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, modos);
    EXPECT_EQ(modos[0], GL_FILL);
    tc->glDisable2D();
    tc->glDisable2D(); // the second leave finds nothing pushed
    EXPECT_EQ(matriz(GL_PROJECTION_MATRIX), proyeccion);
    EXPECT_EQ(matriz(GL_MODELVIEW_MATRIX), vista);
    EXPECT_EQ(entero(GL_PROJECTION_STACK_DEPTH), 1);
    EXPECT_EQ(entero(GL_MODELVIEW_STACK_DEPTH), 1);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    glGetIntegerv(GL_POLYGON_MODE, modos);
    EXPECT_EQ(modos[0], GL_LINE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDisable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

// The bounding box, in overlay pixels, of what differs from the grey the
// back buffer was cleared to; {x0, y0, x1, y1} past the end, or all -1.
std::array<int, 4> cajaDibujada()
{
    std::vector<GLubyte> px(kAncho * kAlto * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kAncho, kAlto, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    std::array<int, 4> c{kAncho, kAlto, -1, -1};
    for (int y = 0; y < kAlto; ++y)
        for (int x = 0; x < kAncho; ++x) {
            const GLubyte* p = &px[(y * kAncho + x) * 3];
            if (p[0] != 128 || p[1] != 128 || p[2] != 128) {
                c = {std::min(c[0], x), std::min(c[1], y), std::max(c[2], x + 1), std::max(c[3], y + 1)};
            }
        }
    if (c[2] < 0)
        c = {-1, -1, -1, -1};
    return c;
}

void limpiarEnGris()
{
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glClearColor(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

TEST_F(TextoEnGL, UnaLineaSeDibujaEnPotenciasDeDosDesdeLaPluma)
{
    limpiarEnGris();
    tc->glEnable2D();
    const SDL_Color blanco{255, 255, 255, 0};
    SDL_Rect pluma{10, 20, 0, 0};
    tc->SDL_GL_RenderText("KELTO - SPACE", tc->getFont(), blanco, &pluma);
    tc->glDisable2D();
    // 13 letters of the 24-point monospace font: 182 x 28 pixels, uploaded
    // and drawn as 256 x 32 from the pen.
    EXPECT_EQ(pluma.w, 182);
    EXPECT_EQ(pluma.h, 28);
    EXPECT_EQ(cajaDibujada(), (std::array<int, 4>{10, 20, 266, 52}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextoEnGL, UnTextoVacioNoDibujaNiMueveLaPluma)
{
    limpiarEnGris();
    tc->glEnable2D();
    const SDL_Color blanco{255, 255, 255, 0};
    SDL_Rect pluma{10, 20, 99, 99};
    tc->SDL_GL_RenderText("", tc->getFont(), blanco, &pluma);
    tc->glDisable2D();
    EXPECT_EQ(pluma.x, 10);
    EXPECT_EQ(pluma.y, 20);
    EXPECT_EQ(pluma.w, 0);
    EXPECT_EQ(pluma.h, 0);
    EXPECT_EQ(cajaDibujada(), (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
