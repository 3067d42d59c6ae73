#include "Camera.h"
#include "TextosHUD.h"
#include "Vista.h"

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

// The game's projection (45 degrees, 4:3, 0.1 to 500) from an eye at the
// origin looking down -z, as OpenGL keeps it (column-major), then moved by
// a model-view matrix.
TEST(Vista, BoxesOutOfTheViewVolume)
{
    const float f = 1.0f / std::tan(22.5f * 3.14159265f / 180), n = 0.1f, l = 500.0f;
    const float proyeccion[16] = {f / (4.0f / 3), 0, 0, 0, 0, f, 0, 0, 0, 0, (l + n) / (n - l), -1, 0, 0,
                                  2 * l * n / (n - l), 0};
    struct Caso {
        const char* nombre;
        float x0, x1, y0, y1, z0, z1;
        bool fuera;
    } casos[] = {
        {"ahead", -1, 1, -1, 1, -10, -5, false},
        {"behind", -1, 1, -1, 1, 5, 10, true},
        {"far to the left", -100, -90, -1, 1, -10, -5, true},
        {"just inside the left edge", -5.6f, -5.51f, -1, 1, -10, -10, false},
        {"just outside the left edge", -5.6f, -5.53f, -1, 1, -10, -10, true},
        {"above", -1, 1, 50, 60, -10, -5, true},
        {"across the near plane", -1, 1, -1, 1, -1, 1, false},
        {"past the far plane", -1, 1, -1, 1, -600, -550, true},
        {"round the eye", -200, 200, -200, 200, -200, 200, false},
    };
    // The eye's half-width at 10 units: 10 x tan(22.5) x 4/3 = 5.52.
    float identidad[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float m[16];
    multiplicarMatrices(proyeccion, identidad, m);
    for (const Caso& c : casos)
        EXPECT_EQ(cajaFueraDeVista(m, c.x0, c.x1, c.y0, c.y1, c.z0, c.z1), c.fuera) << c.nombre;

    // The model-view turns the scene: the eye moved 20 along +z (the
    // scene moves -20) sees a box at z 5..10 ahead.
    float lejos[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -20, 1};
    multiplicarMatrices(proyeccion, lejos, m);
    EXPECT_FALSE(cajaFueraDeVista(m, -1, 1, -1, 1, 5, 10));
    EXPECT_TRUE(cajaFueraDeVista(m, -1, 1, -1, 1, 25, 30));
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
