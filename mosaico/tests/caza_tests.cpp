/*
 * Flies a Caza through timed updates with scripted random numbers and checks its turns, path and
 * reset. The fixture swaps azar for a queue, so paso loads four draws, advances the clock and
 * updates once. Draws one and two push the pitch down and up, three and four the yaw, when they
 * are above one half.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>

#include "Caza.h"
#include "apoyo.h"

namespace {

class CazaT : public ConReloj {
protected:
    Caza caza{Vector(0, 200, 0), Vector(0, 0, 1), Vector(0, 1, 0)};
    std::deque<float> numeros;
    void SetUp() override
    {
        ConReloj::SetUp();
        // The craft was built before SetUp ran; taking the tick here makes the first step last
        // exactly the ms given to paso.
        caza.ultimoTick = ahora;
        caza.azar = [this] {
            // front() needs a number left, so an update may draw no more than paso supplied.
            const float r = numeros.front();
            numeros.pop_front();
            return r;
        };
    }
    void paso(std::uint32_t ms, std::initializer_list<float> r)
    {
        numeros.assign(r);
        ahora += ms;
        caza.actualizar(Vector());
        EXPECT_TRUE(numeros.empty()) << "all four numbers are drawn";
    }
};

TEST_F(CazaT, FliesStraightAt005UnitsPerMsWhenTheTurnsCancel)
{
    llano();
    paso(100, {0.9f, 0.9f, 0.9f, 0.9f});
    EXPECT_EQ(caza.cabeceo, 0.0f);
    EXPECT_EQ(caza.guinada, 0.0f);
    // 100 ms at 0.05 is 5 units, towards -z; with the factor at 2 the next step adds 10.
    EXPECT_FLOAT_EQ(caza.posicion.z, -5.0f);
    EXPECT_FLOAT_EQ(caza.altitud, 200.0f);
    caza.factorTiempo = 2;
    paso(100, {0.1f, 0.1f, 0.1f, 0.1f});
    EXPECT_FLOAT_EQ(caza.posicion.z, -15.0f);
}

TEST_F(CazaT, RandomStepsTurnIt)
{
    llano();
    paso(100, {0.9f, 0.1f, 0.1f, 0.9f}); // pitch -1, yaw +1
    // 100 ms at 0.1 degrees per ms is one step of 10 degrees.
    EXPECT_FLOAT_EQ(caza.cabeceo, -10.0f);
    EXPECT_FLOAT_EQ(caza.guinada, 10.0f);
    // Nose-down pitch descends; yaw +10 turns the path towards -x.
    EXPECT_LT(caza.velocidad.y, 0.0f);
    EXPECT_LT(caza.velocidad.x, 0.0f);
    EXPECT_NEAR(longitud(caza.velocidad), 0.05f, 1e-6f);
    paso(100, {0.1f, 0.9f, 0.9f, 0.1f}); // pitch +1, yaw -1
    EXPECT_NEAR(caza.cabeceo, 0.0f, 1e-5f);
    EXPECT_NEAR(caza.guinada, 0.0f, 1e-5f);
}

TEST_F(CazaT, BelowFiftyAboveTheGroundItAlwaysClimbs)
{
    llano();
    caza.posicion.y = 49.0f;
    paso(100, {0.9f, 0.1f, 0.5f, 0.5f}); // the pitch-down draw is ignored
    EXPECT_FLOAT_EQ(caza.cabeceo, 10.0f);
    EXPECT_GT(caza.velocidad.y, 0.0f);
    EXPECT_GT(caza.up.z, 0.0f); // nose up: its up tips back
    // 50 is the first height where chance rules again; the two yaw draws of 0.5 are equal, so they
    // cancel.
    caza.posicion.y = 50.0f;
    caza.cabeceo = 0;
    paso(100, {0.9f, 0.1f, 0.5f, 0.5f});
    EXPECT_FLOAT_EQ(caza.cabeceo, -10.0f);
}

TEST_F(CazaT, TheDefaultDrawCoversZeroToOne)
{
    // rand() has 31 bits here: dividing by RAND_MAX keeps the draws in
    // [0, 1], so about half of them pass 0.5.
    Caza otro(Vector(), Vector(0, 0, 1), Vector(0, 1, 0));
    std::srand(7);
    int altos = 0;
    for (int k = 0; k < 1000; ++k) {
        const float r = otro.azar();
        ASSERT_GE(r, 0.0f);
        ASSERT_LE(r, 1.0f);
        altos += r > 0.5f;
    }
    EXPECT_GT(altos, 400);
    EXPECT_LT(altos, 600);
}

TEST_F(CazaT, ResetClearsTheTurns)
{
    caza.cabeceo = 30;
    caza.guinada = -20;
    caza.velocidad = Vector(1, 1, 1);
    caza.reiniciar(Vector(10, 280, 10), Vector(0, 0, 1), Vector(0, 1, 0));
    EXPECT_EQ(caza.cabeceo, 0.0f);
    EXPECT_EQ(caza.guinada, 0.0f);
    EXPECT_EQ(caza.velocidad.x, 0.0f);
    EXPECT_EQ(caza.posicion.y, 280.0f);
}

} // namespace
