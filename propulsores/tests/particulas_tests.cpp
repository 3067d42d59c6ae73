/*
 * Checks a pooled particle emitter and its single particles by stepping them with chosen time
 * steps and reading their state back. The fixture prepares a filled pool, its step helper advances
 * it from a fixed place, and a counter of living particles shows what each step did. The emitter
 * must be switched on before a step gives birth. Further tests take the colour limits, birth rate
 * and single particles alone; the last one works on the shared camera and texture manager, so it
 * sets up the state it needs.
 */
#include "Camera.h"
#include "EmisorDeParticulas.h"
#include "TextureManager.h"

#include <gtest/gtest.h>

#include <FreeImage.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int vivas(const EmisorDeParticulas& e)
{
    int n = 0;
    for (const CParticle& p : e.particulas())
        n += p.vivo();
    return n;
}

// The craft's emitter: 500 particles, speed 0.2, life 1, variation 0.5.
struct Emisor : testing::Test {
    EmisorDeParticulas e{500, 0.2f, 1.0f, 0.5f};
    void SetUp() override
    {
        // A fixed seed makes whatever is drawn from std::rand repeat from run to run.
        std::srand(11);
        e.initParticles(123, nullptr, 0.3f, 0.2f, static_cast<int>(0xFFFF0000u));
    }
    bool paso(float dt) { return e.process(dt, vec(1, 2, 3), vec(0, 1, 0), vec(0, 0, 0)); }
};

TEST_F(Emisor, BirthRateIsCountOverLifeSpan) { EXPECT_EQ(e.tasaNacimiento(), 500); }

TEST_F(Emisor, InactiveUntilSwitchedOn)
{
    EXPECT_FALSE(paso(1.0f / 60));
    EXPECT_EQ(vivas(e), 0);
}

TEST_F(Emisor, BudgetOfAStepLimitsTheBirths)
{
    e.setOn(true);
    struct Caso {
        // Births are the whole part of 500 per second times dt: 8.33 gives 8, 0.5 gives none, 50
        // gives 50. The three steps last under 0.12 s, less than the shortest life, so nobody dies
        // and the totals run 8, 8, 58.
        float dt;
        int nacidas;
    } casos[] = {{1.0f / 60, 8}, {0.001f, 0}, {0.1f, 50}};
    int total = 0;
    for (const Caso& c : casos) {
        EXPECT_TRUE(paso(c.dt));
        total += c.nacidas;
        EXPECT_EQ(vivas(e), total) << "dt " << c.dt;
    }
}

TEST_F(Emisor, OffLetsTheLivingFinishThenTurnsInactive)
{
    e.setOn(true);
    paso(1.0f / 60);
    e.setOn(false);
    // Switching off drops the request at once, while activo() holds as long as particles live.
    EXPECT_FALSE(e.pedido());
    EXPECT_TRUE(e.activo());
    EXPECT_TRUE(paso(0.1f));
    EXPECT_EQ(vivas(e), 8);
    // Lives run from 0.65 to 1.75 s.
    for (int k = 0; k < 20 && e.activo(); ++k)
        paso(0.1f);
    // The loop can cover 2 s, longer than the longest life, so its cap is no reason to stop early.
    EXPECT_FALSE(e.activo());
    EXPECT_EQ(vivas(e), 0);
}

TEST_F(Emisor, ColourBandOfTheExhaust)
{
    for (const CParticle& p : e.particulas()) {
        // Unsigned, so that shifting the alpha byte down brings in no sign bits.
        const unsigned c = static_cast<unsigned>(p.color);
        EXPECT_EQ(c >> 24, 255u);
        EXPECT_GE((c >> 16) & 0xFF, 204u);
        EXPECT_LE((c >> 16) & 0xFF, 255u);
        EXPECT_LE((c >> 8) & 0xFF, 51u);
        EXPECT_LE(c & 0xFF, 51u);
        EXPECT_FALSE(p.on);
        EXPECT_FALSE(p.vivo());
        EXPECT_FLOAT_EQ(p.tam, 0.3f);
    }
}

TEST_F(Emisor, LifeSpansOfNewbornsRunFrom065To175)
{
    for (int k = 0; k < 2000; ++k) {
        const float v = e.getParticlesLifeSpan(true);
        EXPECT_GE(v, 0.65f - 1e-5f);
        EXPECT_LE(v, 1.75f + 1e-5f);
    }
    EXPECT_FLOAT_EQ(e.getParticlesLifeSpan(false), 1.0f);
}

TEST(EmisorDeParticulas, MinMaxRand)
{
    // The delta is taken off or added, then held within 0 and maximo: 30 - 51 gives 0, 220 + 51
    // gives 255.
    struct Caso {
        int valor, delta, maximo;
        bool inferior;
        int esperado;
    } casos[] = {{255, 51, 255, true, 204}, {255, 51, 255, false, 255}, {0, 51, 255, true, 0},
                 {0, 51, 255, false, 51},   {30, 51, 255, true, 0},     {220, 51, 255, false, 255},
                 {204, 51, 255, false, 255}};
    for (const Caso& c : casos)
        EXPECT_EQ(getMinMaxRand(c.valor, c.delta, c.maximo, c.inferior), c.esperado)
            << c.valor << (c.inferior ? " -" : " +") << c.delta;
}

TEST(EmisorDeParticulas, EmptyPoolStaysInactive)
{
    EmisorDeParticulas e(0, 0.2f, 1.0f, 0.5f);
    e.initParticles(123, nullptr, 0.3f, 0.2f, -1);
    e.setOn(true);
    EXPECT_FALSE(e.process(1.0f / 60, vec(0, 0, 0), vec(0, 1, 0), vec(0, 0, 0)));
    EXPECT_FALSE(e.activo());
}

// A life span of 0 leaves no time to spread the births over: no births
// instead of a division by zero.
TEST(EmisorDeParticulas, ZeroLifeSpanGivesNoBirths)
{
    EXPECT_EQ(tasaDeNacimiento(500, 0.0f), 0);
    EXPECT_EQ(tasaDeNacimiento(500, -1.0f), 0);
    EXPECT_EQ(tasaDeNacimiento(500, 2.0f), 250);
    EmisorDeParticulas e(500, 0.2f, 0.0f, 0.5f);
    EXPECT_EQ(e.tasaNacimiento(), 0);
    e.setParticlesLifeSpan(0.0f);
    EXPECT_EQ(e.tasaNacimiento(), 0);
    // The setter works the rate out again, so an emitter left at 0 recovers: 500 / 0.5 = 1000.
    e.setParticlesLifeSpan(0.5f);
    EXPECT_EQ(e.tasaNacimiento(), 1000);
}

TEST(CParticle, InitRefusesNoLifeOrNoSize)
{
    CParticle p;
    EXPECT_EQ(static_cast<unsigned>(p.color), 0xFFFFFFFFu);
    EXPECT_FALSE(p.init(vec(0, 0, 0), vec(0, 0, 0), 0.0f, 1.0f, 9, 0, 0, true, nullptr, nullptr));
    EXPECT_FALSE(p.init(vec(0, 0, 0), vec(0, 0, 0), 1.0f, 0.0f, 9, 0, 0, true, nullptr, nullptr));
    EXPECT_TRUE(p.init(vec(1, 2, 3), vec(0, 1, 0), 1.0f, 1.0f, 9, 0, 0, true, nullptr, nullptr));
    // A successful init only readies the particle; the first process() brings it to life.
    EXPECT_FALSE(p.vivo());
    // A free particle is born at the origin and lives its whole life.
    EXPECT_TRUE(p.process(0.25f));
    // The birth step returns true and uses up no life; the next returns false and takes its 0.25 s
    // off.
    EXPECT_FLOAT_EQ(p.restante, 1.0f);
    EXPECT_FALSE(p.process(0.25f));
    EXPECT_FLOAT_EQ(p.restante, 0.75f);
    EXPECT_FLOAT_EQ(p.posicion.y, -1.63f * 0.25f);
}

// Each step of a living particle turns its texture by dt x its rotation
// speed (degrees); a texture the manager does not hold has no rotation to
// turn.
TEST(CParticle, StepsRefreshTheWayToTheCameraAndSpinTheTexture)
{
    // The camera is shared, so its earlier state is cleared before placing it.
    Camera::Inst().reiniciar();
    Camera::Inst().Posicionar(0, 10, 0, 0, 0, 0, 0, 1, 0);
    TextureManager& tm = TextureManager::Inst();
    const std::string ruta = testing::TempDir() + "propulsores_giro.bmp";
    {
        FIBITMAP* b = FreeImage_Allocate(4, 4, 24);
        FreeImage_Save(FIF_BMP, b, ruta.c_str(), 0);
        FreeImage_Unload(b);
    }
    ASSERT_TRUE(tm.LoadTexture(ruta, 78, kFormatoBGR, kInternoRGB, 0, 0, false));
    std::remove(ruta.c_str());

    struct Caso {
        unsigned textura;
        // At 90 degrees a second, 0.5 s gives 45 and each 0.25 s adds 22.5; the birth step turns
        // the texture too.
        float giros[3]; // the texture's rotation after each step
    } casos[] = {{78, {45.0f, 67.5f, 90.0f}}, {77, {0, 0, 0}}};
    for (const Caso& c : casos) {
        CParticle p;
        ASSERT_TRUE(p.init(vec(0, 0, 0), vec(0, 0, 0), 1.0f, 1.0f, c.textura, 90.0f, 0, true, nullptr, nullptr));
        const float pasos[3] = {0.5f, 0.25f, 0.25f}; // born, then alive
        for (int k = 0; k < 3; ++k) {
            p.process(pasos[k]);
            EXPECT_FLOAT_EQ(tm.getRotation(c.textura), c.giros[k]) << c.textura << " step " << k;
        }
        // Fallen 1.63 units/s for the 0.5 s alive.
        EXPECT_TRUE(p.aCamara == vec(0, 10 + 1.63f * 0.5f, 0)) << c.textura;
    }
    // The manager outlives this test, so texture 78 is taken out again.
    EXPECT_TRUE(tm.UnloadTexture(78));
}

} // namespace
