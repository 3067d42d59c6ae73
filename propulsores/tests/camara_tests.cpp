#include "Camera.h"
#include "TextosHUD.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Camara : testing::Test {
    Camera& c = Camera::Inst();
    void SetUp() override
    {
        c.reiniciar();
        c.Posicionar(50, 20.5f, 103, 50, 20, 100, 0, 1, 0);
    }
};

TEST_F(Camara, EyeOfEachMode)
{
    EXPECT_TRUE(c.Getposicion() == vec(50, 20.5f, 103));
    c.alternarVistaGeneral();
    EXPECT_TRUE(c.Getposicion() == vec(0, 65, 0));
    CVector ojo, objetivo, arriba;
    c.mirada(ojo, objetivo, arriba);
    EXPECT_TRUE(ojo == vec(0, 65, 0));
    EXPECT_TRUE(objetivo == vec(20, 3.5f, 20));
    // Both modes: the overview eye draws, the stored eye answers.
    c.alternarOjoFijo();
    c.Setposicion(vec(1, 2, 3));
    EXPECT_TRUE(c.Getposicion() == vec(50, 20.5f, 103));
    c.mirada(ojo, objetivo, arriba);
    EXPECT_TRUE(ojo == vec(0, 65, 0));
    c.alternarVistaGeneral();
    c.mirada(ojo, objetivo, arriba);
    EXPECT_TRUE(ojo == vec(50, 20.5f, 103));
    // Back to following: the position kept moving meanwhile.
    c.alternarOjoFijo();
    EXPECT_TRUE(c.Getposicion() == vec(1, 2, 3));
}

TEST_F(Camara, OrbitAboutTheViewPoint)
{
    c.RotateAroundPoint(c.Getvista(), 3.14159265f / 2, 0, 1, 0);
    // (0, 0.5, 3) from the craft turned a quarter about +y: (3, 0.5, 0).
    EXPECT_TRUE(c.Getposicion() == vec(53, 20.5f, 100));
    EXPECT_TRUE(c.Getvista() == vec(50, 20, 100));
    c.RotateAroundPoint(c.Getvista(), -0.03f, 0, 1, 0);
    const CVector d = c.Getposicion() - c.Getvista();
    EXPECT_NEAR(std::hypot(d.x, d.z), 3.0f, 1e-4f);
}

TEST(HUD, MinimapDots)
{
    struct Caso {
        float x, z, px, py;
    } casos[] = {{50, 100, 710, 0}, {0, 0, 620, -180}, {100, 0, 800, -180}, {25, 50, 665, -90}, {-10, 50, 602, -90}};
    for (const Caso& c : casos) {
        float px, py;
        puntoMinimapa(c.x, c.z, 800, 100, px, py);
        EXPECT_FLOAT_EQ(px, c.px) << c.x << ", " << c.z;
        EXPECT_FLOAT_EQ(py, c.py) << c.x << ", " << c.z;
    }
}

// What the minimap shows under a craft's dot is the ground the craft is
// over: the texture coordinate of the minimap's picture at the dot is the
// one the terrain gives that world point (x / 125, z / 125; the terrain
// spans 0 to 0.8 of the ground picture). With the whole picture on the
// minimap, a dot steered into the pad drawn there led into the hills.
TEST(HUD, MinimapPictureAgreesWithTheDots)
{
    const auto q = esquinasMinimapa(800, 100);
    // Drawing order: top left, bottom left, bottom right, top right.
    EXPECT_FLOAT_EQ(q[0].x, 620);
    EXPECT_FLOAT_EQ(q[0].y, 0);
    EXPECT_FLOAT_EQ(q[2].x, 800);
    EXPECT_FLOAT_EQ(q[2].y, -180);
    EXPECT_EQ(q[0].x, q[1].x);
    EXPECT_EQ(q[2].x, q[3].x);
    EXPECT_EQ(q[0].y, q[3].y);
    EXPECT_EQ(q[1].y, q[2].y);
    const struct {
        float x, z;
    } puntos[] = {{50, 100}, {0, 0}, {100, 0}, {40, 80}, {60, 95}, {25, 50}, {99, 1}};
    for (const auto& p : puntos) {
        float px, py;
        puntoMinimapa(p.x, p.z, 800, 100, px, py);
        // The quad's texture coordinate at (px, py), linear across it.
        const float a = (px - q[1].x) / (q[2].x - q[1].x), b = (py - q[1].y) / (q[0].y - q[1].y);
        const float u = q[1].u + a * (q[2].u - q[1].u), v = q[1].v + b * (q[0].v - q[1].v);
        EXPECT_NEAR(u, p.x / 125, 1e-6f) << p.x << ", " << p.z;
        EXPECT_NEAR(v, p.z / 125, 1e-6f) << p.x << ", " << p.z;
    }
}

TEST(HUD, Texts)
{
    EXPECT_EQ(textoCombustible(500), "Fuel: 500.0");
    EXPECT_EQ(textoCombustible(12.345f), "Fuel: 12.3");
    EXPECT_EQ(textoVelocidad(0, -1.634f, 2.5f), "Velocidad nave: X:0.00 Y:-1.63 Z:2.50");
    EXPECT_STREQ(kMensajeChoque, "GAME OVER!");
    EXPECT_STREQ(kMensajeAterrizaje, "ATERRIZAJE OK!");
    EXPECT_STREQ(kMensajePausa, "PAUSA!");
}

} // namespace
