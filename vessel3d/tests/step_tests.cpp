// The fixed 16 ms step with an injected clock, the held-key table and the
// texts on screen.
#include <gtest/gtest.h>

#include "Fisica.h"
#include "Paso.h"

using namespace vessel3d;

TEST(FixedStep, Cases)
{
    const struct {
        const char* name;
        std::uint32_t timer, now;
        bool paused;
        int steps;
        std::uint32_t sleep, timerAfter;
    } cases[] = {
        {"on time: sleeps, one step", 1000, 1000, false, 1, 8, 1016},
        {"early", 1000, 990, false, 1, 2, 1016},
        {"target just reached", 1000, 1016, false, 1, 0, 1016},
        {"40 ms late: two steps, 8 ahead", 1000, 1040, false, 2, 0, 1048},
        {"17 ms late", 1000, 1017, false, 1, 0, 1032},
        {"catch-up of a second", 0, 1000, false, 62, 0, 1008},
        {"paused: no step, target rounded down", 500, 1013, true, 0, 0, 1008},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint32_t timer = c.timer;
        PlanPaso p = planificarPaso(timer, c.now, c.paused);
        EXPECT_EQ(p.steps, c.steps);
        EXPECT_EQ(p.sleepMs, c.sleep);
        EXPECT_EQ(timer, c.timerAfter);
    }
}

TEST(HeldKeys, RunInKeyOrderAndReleaseOnlyTheirOwn)
{
    Handlers h;
    h.press(kSpace);
    h.press(kUp);
    h.release(kUp);
    EXPECT_TRUE(h.held(kSpace));
    EXPECT_FALSE(h.held(kUp));
    h.press('x'); // not a thrust key
    EXPECT_FALSE(h.held('x'));

    // Space first, then Up: with 3 units Space leaves 1, Up still pushes.
    h.press(kUp);
    shipdata s;
    s.game.fuel = 3;
    h.run(s);
    EXPECT_EQ(s.game.fuel, 0);
    EXPECT_FLOAT_EQ(s.speed.z, 1 / tickdiff);
    EXPECT_FLOAT_EQ(s.speed.x, -1 / tickdiff);
    h.clear();
    EXPECT_FALSE(h.held(kSpace));
}

TEST(Texts, EndMessagesAndOverlayFigures)
{
    EXPECT_STREQ(mensajeFinal(1), "FELICIDADES. \xA1GANASTE!");
    EXPECT_STREQ(mensajeFinal(-1), "LO SIENTO. PERDISTE :(");
    EXPECT_STREQ(kPresioneEnter, "Presione Enter para continuar, Q para salir");
    const struct {
        float v;
        const char *two, *none;
    } cases[] = {{12.7f, "12.70", "13"}, {-0.004f, "-0.00", "-0"}, {3000, "3000.00", "3000"}, {2.5f, "2.50", "2"}};
    for (const auto& c : cases) {
        EXPECT_EQ(dosDecimales(c.v), c.two);
        EXPECT_EQ(sinDecimales(c.v), c.none);
    }
}
