// The free and chase cameras, and the text helpers.
#include <gtest/gtest.h>

#include <SDL/SDL_keysym.h>

#include <cmath>
#include <vector>

#include "CamaraLibre.h"
#include "CamaraObjeto.h"
#include "Texto.h"
#include "UFO.h"

namespace {

// Drives both cameras with made-up keyboard states instead of a real keyboard: an array with one
// entry per SDL key, zero for up and one for down, is handed to handle_inputs just as SDL's own
// key state would be. The free camera changes at once, while the chase camera also needs
// actualizarEstado after the keys. Positions and view directions are then compared with worked
// figures. The last test covers two number helpers and needs no camera.
std::vector<Uint8> teclas() { return std::vector<Uint8>(SDLK_LAST, 0); }

TEST(CamaraLibre, DiezPasadasDeWAvanzan)
{
    CamaraLibre c;
    auto k = teclas();
    k[SDLK_w] = 1;
    for (int n = 0; n < 10; ++n)
        c.handle_inputs(k.data());
    EXPECT_FLOAT_EQ(c.getPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(c.getPosition().y, 0.0f);
    // Each pass moves 1.02 along the view, which starts towards -z.
    EXPECT_NEAR(c.getPosition().z, -10.2f, 1e-5);
}

TEST(CamaraLibre, AYLuegoDVuelvenALaDireccion)
{
    CamaraLibre c;
    auto k = teclas();
    k[SDLK_a] = 1;
    for (int n = 0; n < 25; ++n)
        c.handle_inputs(k.data());
    EXPECT_LT(c.getViewDir().x, -0.5f); // turned left
    k[SDLK_a] = 0;
    k[SDLK_d] = 1;
    for (int n = 0; n < 25; ++n)
        c.handle_inputs(k.data());
    EXPECT_NEAR(c.getViewDir().x, 0.0f, 1e-4);
    EXPECT_NEAR(c.getViewDir().z, -1.0f, 1e-4);
}

TEST(CamaraLibre, TeclasDeMovimiento)
{
    struct Caso {
        SDLKey tecla;
        float x, y, z;
    } casos[] = {{SDLK_s, 0, 0, 1.02f}, {SDLK_r, 0, 1.03f, 0}, {SDLK_c, 0, -1.03f, 0},
                 {SDLK_f, -1.03f, 0, 0}, {SDLK_g, 1.03f, 0, 0}};
    // A fresh camera for each key, so no move adds to an earlier one.
    for (const Caso& cs : casos) {
        CamaraLibre c;
        auto k = teclas();
        k[cs.tecla] = 1;
        c.handle_inputs(k.data());
        EXPECT_FLOAT_EQ(c.getPosition().x, cs.x);
        EXPECT_FLOAT_EQ(c.getPosition().y, cs.y);
        EXPECT_FLOAT_EQ(c.getPosition().z, cs.z);
    }
    CamaraLibre c;
    auto k = teclas();
    k[SDLK_e] = 1;
    c.handle_inputs(k.data());
    EXPECT_GT(c.getViewDir().y, 0.0f); // pitched up
    CLVector dir = c.getViewDir();
    EXPECT_NEAR(GetF3dVectorLength(&dir), 1.0f, 1e-6);
}

TEST(CamaraLibre, VectoresAuxiliares)
{
    // A zero vector must come back as zero, not as the result of dividing by its length.
    CLVector cero = Normalize3dVector(F3dVector(0, 0, 0));
    EXPECT_FLOAT_EQ(cero.x, 0.0f);
    CLVector u = F3dVector(1, 0, 0), v = F3dVector(0, 1, 0);
    CLVector w = CrossProduct(&u, &v);
    EXPECT_FLOAT_EQ(w.z, 1.0f);
    EXPECT_FLOAT_EQ(u * v, 0.0f);
}

class CamaraDePersecucion : public ::testing::Test {
protected:
    void SetUp() override
    {
        Point p(1, 2, 3);
        nave.setPosicion(&p);
        c.setUFO(&nave);
    }
    // Keys first, then the update, in each pass, so the position read afterwards includes the last
    // key press.
    void pasadas(SDLKey tecla, int n)
    {
        auto k = teclas();
        k[tecla] = 1;
        for (int i = 0; i < n; ++i) {
            c.handle_inputs(k.data());
            c.actualizarEstado();
        }
    }
    UFO nave;
    CamaraObjeto c;
};

TEST_F(CamaraDePersecucion, EnReposoCuatroUnidadesDetras)
{
    EXPECT_FLOAT_EQ(c.getPosition()->getZ(), 7.0f);
    c.actualizarEstado();
    EXPECT_NEAR(c.getPosition()->getX(), 1.0f, 1e-3);
    EXPECT_NEAR(c.getPosition()->getY(), 2.0f, 1e-3);
    EXPECT_NEAR(c.getPosition()->getZ(), 7.0f, 1e-5);
    // For this camera getViewDir gives the point looked at, the ship's own position, not a
    // direction.
    EXPECT_FLOAT_EQ(c.getViewDir()->getX(), 1.0f);
    EXPECT_FLOAT_EQ(c.getViewDir()->getZ(), 3.0f);
}

TEST_F(CamaraDePersecucion, CuarentaPasadasDeDLlevanAlCostado)
{
    pasadas(SDLK_d, 40);
    EXPECT_NEAR(c.getPosition()->getX(), 1.0f + 4.0f, 1e-4);
    // Looser than the check on x because of the circle's shape: at the very side, an x error of
    // only 0.00001 already shifts z by about 0.009.
    EXPECT_NEAR(c.getPosition()->getZ(), 3.0f, 0.01);
    pasadas(SDLK_d, 10);
    // On along the far half of the circle.
    EXPECT_EQ(c.getFlagZ(), -1);
    EXPECT_LT(c.getPosition()->getX(), 5.0f);
    EXPECT_LT(c.getPosition()->getZ(), 3.0f);
    float dx = c.getPosition()->getX() - 1, dz = c.getPosition()->getZ() - 3;
    EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 4.0f, 1e-3);
}

TEST_F(CamaraDePersecucion, SigueALaNave)
{
    Point p(-5, 0, 0);
    nave.setPosicion(&p);
    pasadas(SDLK_a, 1);
    EXPECT_FLOAT_EQ(c.getRotation()->getX(), -0.1f);
    EXPECT_FLOAT_EQ(c.getViewDir()->getX(), -5.0f);
    EXPECT_LT(c.getPosition()->getX(), -5.0f);
}

TEST(Texto, PotenciasDeDos)
{
    // Exact powers stay as they are, 129 goes up to 256, and zero or negative sizes give 1.
    struct Caso {
        int x, p;
    } casos[] = {{100, 128}, {28, 32}, {128, 128}, {129, 256}, {1, 1}, {2, 2}, {3, 4}, {0, 1}, {-5, 1}};
    for (const Caso& c : casos)
        EXPECT_EQ(nextpoweroftwo(c.x), c.p) << c.x;
    EXPECT_EQ(round_(2.5), 3);
    EXPECT_EQ(round_(2.49), 2);
}

} // namespace
