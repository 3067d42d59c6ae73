// The ground drawn from arrays, only the blocks in view, gives the picture
// of the ground drawn cell by cell: the game's heightmap under the game's
// projection and sun, from several cameras, in both shadings and in lines,
// and after a crater. Allowed: under 1 % of the pixels differing by more
// than 3 levels in a channel (culling leaves out only blocks wholly outside
// the view, so the pictures should match to the pixel).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Land.h"
#include "UFO.h"
#include "ModelController.h"
#include "ventana_gl.h"

namespace {

struct Vista {
    const char* nombre;
    float ojo[3], mira[3];
};

// From the round's start along -z; from high above straight down onto the
// plateau; from a corner over the whole ground; low across the hills.
const Vista kVistas[] = {
    {"salida", {0, 0, 0}, {0, 0, -1}},
    {"desde arriba", {0, 60, 0.01f}, {0, 0, 0}},
    {"esquina", {-140, 60, 140}, {0, -10, 0}},
    {"rasante", {40, 2, -60}, {-20, -5, 30}},
};

class DibujoDelSuelo : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(abrirVentanaGL(), ""); }

    void SetUp() override
    {
        ModelController mc;
        int w = 0, h = 0;
        auto grid = mc.loadLandModel("moonImage.bmp", "res/", 70, w, h);
        ASSERT_TRUE(grid) << mc.getError();
        // Placed as the game places it.
        land.setAlturas(std::move(*grid));
        land.setWidth(w);
        land.setHeight(h);
        land.setSquareDistance(2);
        ASSERT_EQ(land.createNormals(), 0);
        land.setPosition(-w * 2 / 2.0f, 20, -h * 2 / 2.0f);
    }

    // The GL state of a round's pass and its scene, before the ground.
    static void estadoDeLaEscena(const Vista& v, bool suave, bool lineas)
    {
        escenaDeRonda(v.ojo, v.mira);
        brilloDelSol();
        const GLfloat ambient[] = {0, 0, 0, 0};
        glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
        glPolygonMode(GL_FRONT_AND_BACK, lineas ? GL_LINE : GL_FILL);
        glLineWidth(lineas ? 2 : 1);
        glShadeModel(suave ? GL_SMOOTH : GL_FLAT);
    }

    // Both ways; the share of pixels that differ by more than 3 levels, and
    // the share of pixels the ground covers.
    void comparar(const Vista& v, bool suave, bool lineas, double& distintos, double& cubiertos)
    {
        estadoDeLaEscena(v, suave, lineas);
        land.dibujarCeldaACelda();
        const std::vector<GLubyte> completo = leerVentana();
        estadoDeLaEscena(v, suave, lineas);
        land.show(true);
        const Diferencia d = ::comparar(completo, leerVentana());
        const double total = kAnchoVentana * kAltoVentana;
        distintos = d.distintos / total;
        cubiertos = d.tinta / total;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << v.nombre;
    }

    Land land;
};

TEST_F(DibujoDelSuelo, LaMismaImagenDesdeCadaVista)
{
    struct Modo {
        bool suave, lineas;
    } modos[] = {{true, false}, {false, false}, {true, true}};
    for (const Vista& v : kVistas)
        for (const Modo& m : modos) {
            double distintos = 1, cubiertos = 0;
            comparar(v, m.suave, m.lineas, distintos, cubiertos);
            EXPECT_LT(distintos, 0.01) << v.nombre << (m.suave ? " smooth" : " flat") << (m.lineas ? " lines" : "");
            // The ground is in the picture, so the comparison says something.
            EXPECT_GT(cubiertos, m.lineas ? 0.02 : 0.2) << v.nombre;
        }
}

TEST_F(DibujoDelSuelo, TrasUnCraterLaMismaImagen)
{
    // Draw once, so the arrays exist, then dig a crater in view.
    double distintos = 1, cubiertos = 0;
    comparar(kVistas[1], true, false, distintos, cubiertos);
    // A body with a sphere of 0.05 at 10 units a second: a box of 10 cells
    // about the point under it, 4 deep in the middle.
    UFO cuerpo;
    auto modelo = std::make_unique<Model>();
    Point centro;
    modelo->addCollisionShape(ModelController::createCollisionSphere(&centro, 0.05f));
    cuerpo.setOwnModel(std::move(modelo));
    Point sitio(0, -4, -3), caida(0, -10, 0);
    cuerpo.setPosicion(&sitio);
    cuerpo.setVelocidad(&caida);
    const float antes = land.h(64, 62);
    land.transformByCollision(&cuerpo);
    ASSERT_LT(land.h(64, 62), antes - 1);
    comparar(kVistas[1], true, false, distintos, cubiertos);
    EXPECT_LT(distintos, 0.01);
}

} // namespace
