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
        {"no step due: sleeps until one is", 1000, 1000, false, 1, 16, 1016},
        {"5 ms into the step", 1000, 1005, false, 1, 11, 1016},
        {"a step due to the millisecond", 1000, 1016, false, 1, 0, 1016},
        {"40 ms: two steps, 8 ms carried", 1000, 1040, false, 2, 0, 1032},
        {"17 ms: one step, 1 ms carried", 1000, 1017, false, 1, 0, 1016},
        {"catch-up of the start-up second", 0, 1000, false, 62, 0, 992},
        {"clock behind the timer (a restart)", 1000, 990, false, 1, 26, 1016},
        {"paused: no step, timer rounded down", 500, 1013, true, 0, 0, 1008},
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

// The loop with the clock as input: frames of a fixed length (drawing and
// events) after each plan's sleep. Over 10 s of clock the steps keep wall
// time whatever the frame rate: every whole 16 ms that passed is a step.
TEST(FixedStep, KeepsWallTimeAtAnyFrameRate)
{
    for (std::uint32_t frame : {5u, 16u, 17u, 33u, 50u, 150u}) {
        SCOPED_TRACE(frame);
        std::uint32_t timer = 0, now = 0;
        long steps = 0;
        int frames = 0;
        for (;;) {
            PlanPaso p = planificarPaso(timer, now, false);
            now += p.sleepMs;
            steps += p.steps;
            ++frames;
            if (now >= 10000)
                break;
            now += frame;
        }
        EXPECT_EQ(steps, now / kPasoMs);
        EXPECT_GE(steps, 625);
        EXPECT_LE(steps, 635);
        // A frame shorter than a step still runs one step, and no more.
        if (frame <= kPasoMs) {
            EXPECT_EQ(steps, frames);
        }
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
