// The ship's thrusters, fuel, tilt and motion step.
#include <gtest/gtest.h>

#include <initializer_list>

#include "GameState.h"
#include "Moonship.h"

namespace {

SDL_Event Key(SDLKey key, bool pressed)
{
    // Every field but the type and the key symbol stays zero, so a test controls exactly what the
    // ship's handler can tell apart.
    SDL_Event e{};
    e.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

class ShipTest : public ::testing::Test {
protected:
    // The game state is a singleton shared with the other tests, so each test starts by putting
    // pause, speed, fuel and velocity back. The ship is a member and is already built when this
    // runs. Position is not reset here: tests that depend on a position set it themselves.
    void SetUp() override
    {
        state->SetPaused(false);
        state->SetSpeed(0.6f);
        state->SetFuel(100.0f);
        state->SetVelocity(Vector3());
    }

    void Hold(std::initializer_list<SDLKey> keys)
    {
        for (SDLKey k : keys)
            ship.OnKeyboard(Key(k, true));
    }

    GameState* state = GameState::GetInstance();
    Moonship ship;
};

TEST_F(ShipTest, StartsAtFiftyUp)
{
    const Vector3 p = state->GetPosition();
    EXPECT_FLOAT_EQ(p.y, 50.0f);
    EXPECT_FLOAT_EQ(p.x, 0.0f);
}

TEST_F(ShipTest, AccelerationOfTheHeldKeys)
{
    const struct {
        std::initializer_list<SDLKey> keys;
        Vector3 expected;
    } cases[] = {
        {{}, {0, -2, 0}},
        {{SDLK_SPACE}, {0, 2, 0}},
        {{SDLK_UP}, {0, -2, -1}},
        {{SDLK_DOWN}, {0, -2, 1}},
        {{SDLK_LEFT}, {-1, -2, 0}},
        {{SDLK_RIGHT}, {1, -2, 0}},
        {{SDLK_UP, SDLK_DOWN}, {0, -2, 0}},
        {{SDLK_LEFT, SDLK_SPACE, SDLK_UP}, {-1, 2, -1}},
    };
    for (const auto& c : cases) {
        // Each row gets its own ship, because a key counts as held until its release arrives and
        // would leak into the next row.
        Moonship fresh;
        for (SDLKey k : c.keys)
            fresh.OnKeyboard(Key(k, true));
        // The first row holds no key, so without this extra event no key handling would have run
        // before its acceleration is read.
        fresh.OnKeyboard(Key(SDLK_a, true)); // any key recomputes
        const Vector3 a = fresh.GetAcceleration();
        EXPECT_FLOAT_EQ(a.x, c.expected.x);
        EXPECT_FLOAT_EQ(a.y, c.expected.y);
        EXPECT_FLOAT_EQ(a.z, c.expected.z);
    }
}

TEST_F(ShipTest, ReleaseClearsAKeyAndNoFuelMeansGravityOnly)
{
    Hold({SDLK_SPACE});
    ship.OnKeyboard(Key(SDLK_SPACE, false));
    EXPECT_FLOAT_EQ(ship.GetAcceleration().y, -2.0f);
    state->SetFuel(0.0f);
    Hold({SDLK_SPACE, SDLK_LEFT});
    EXPECT_FLOAT_EQ(ship.GetAcceleration().y, -2.0f);
    EXPECT_FLOAT_EQ(ship.GetAcceleration().x, 0.0f);
}

TEST_F(ShipTest, SixteenMillisecondStepAtGameSpeedPointSix)
{
    ship.Init(); // no model file here: the ship simply draws nothing
    state->SetPosition(Vector3(0, 50, 0));
    ship.Update(1000); // only records the ticks
    EXPECT_FLOAT_EQ(state->GetPosition().y, 50.0f);
    ship.Update(1016);
    const float dt = 0.016f * 0.6f;
    EXPECT_FLOAT_EQ(state->GetVelocity().y, -2.0f * dt);
    // With dt = 0.0096 the velocity first becomes -2 * dt, and that new velocity moves the ship by
    // -2 * dt * dt. Half the acceleration times dt squared adds another -dt * dt, so y ends near
    // 49.99972.
    EXPECT_NEAR(state->GetPosition().y, 50.0f - 2.0f * dt * dt - dt * dt, 1e-6f);
    EXPECT_FLOAT_EQ(state->GetFuel(), 100.0f); // no key, no burn
}

TEST_F(ShipTest, FuelBurnsOncePerUpdateAndRunsOutWhileHeld)
{
    Hold({SDLK_SPACE});
    // The first update only records the ticks and burns nothing. The second takes 0.1 and leaves
    // 0.05; the third needs more than is left, so fuel stops at 0 and the thrust ends with no key
    // event.
    state->SetFuel(0.15f);
    ship.Update(1000);
    ship.Update(1016);
    EXPECT_NEAR(state->GetFuel(), 0.05f, 1e-6f);
    EXPECT_FLOAT_EQ(ship.GetAcceleration().y, 2.0f);
    ship.Update(1032);
    EXPECT_FLOAT_EQ(state->GetFuel(), 0.0f);
    EXPECT_FLOAT_EQ(ship.GetAcceleration().y, -2.0f);
}

TEST_F(ShipTest, RollReachesFortyFiveAndRelaxesBack)
{
    Hold({SDLK_LEFT});
    std::uint32_t t = 1000;
    ship.Update(t);
    // Ninety updates cover 45 degrees at half a degree each; the extra update afterwards shows
    // that the roll stays at its limit.
    for (int i = 0; i < 90; ++i)
        ship.Update(t += 16);
    EXPECT_FLOAT_EQ(ship.GetRoll(), -45.0f);
    ship.Update(t += 16);
    EXPECT_FLOAT_EQ(ship.GetRoll(), -45.0f);
    ship.OnKeyboard(Key(SDLK_LEFT, false));
    for (int i = 0; i < 90; ++i)
        ship.Update(t += 16);
    EXPECT_FLOAT_EQ(ship.GetRoll(), 0.0f);
    ship.Update(t += 16);
    EXPECT_FLOAT_EQ(ship.GetRoll(), 0.0f);
}

TEST_F(ShipTest, PitchFollowsForwardThrust)
{
    Hold({SDLK_UP});
    std::uint32_t t = 1000;
    ship.Update(t);
    for (int i = 0; i < 4; ++i)
        ship.Update(t += 16);
    // Four updates after the one that records the ticks, at half a degree each, give 2.
    EXPECT_FLOAT_EQ(ship.GetPitch(), 2.0f);
}

TEST_F(ShipTest, PauseKeepsTheTickMarkCurrent)
{
    ship.Init();
    state->SetPosition(Vector3(0, 50, 0));
    ship.Update(1000);
    state->SetPaused(true);
    // This paused update must still move the tick mark to 5000. Otherwise the next step would span
    // 4016 ms instead of 16, and the velocity would be about -4.82.
    ship.Update(5000);
    state->SetPaused(false);
    ship.Update(5016);
    EXPECT_FLOAT_EQ(state->GetVelocity().y, -2.0f * 0.016f * 0.6f);
}

TEST_F(ShipTest, CollisionSphereAndHits)
{
    state->SetPosition(Vector3(1, 2, 3));
    float r = 0;
    Vector3 c;
    // The sphere is not centred on the ship's position: from (1, 2, 3) its centre lies 2.8 higher
    // and 2.5 towards -z.
    ship.GetCollisionSphere(r, c);
    EXPECT_FLOAT_EQ(r, 3.2f);
    EXPECT_FLOAT_EQ(c.y, 4.8f);
    EXPECT_FLOAT_EQ(c.z, 0.5f);
    // The centres are 4.1 apart here, less than the radii's sum of 4.2.
    EXPECT_TRUE(ship.IsHitBy(Vector3(1, 4.8f + 4.1f, 0.5f), 1.0f));
    EXPECT_FALSE(ship.IsHitBy(Vector3(1, 4.8f + 4.25f, 0.5f), 1.0f)); // just beyond 3.2 + 1
}

} // namespace
