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
