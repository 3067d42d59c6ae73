// The rocket: flight, steering, thrust, contact geometry, the landing
// verdict, asteroid hits, exhaust and the crash effect.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Asteroid.h"
#include "HeightField.h"
#include "Rocket.h"
#include "test_support.h"

namespace {

TEST(RocketFlight, NewRocketHangsAtItsConstructionPlace) {
    Rocket r;
    EXPECT_EQ(r.position.x, 512);
    EXPECT_EQ(r.position.y, 50);
    EXPECT_EQ(r.position.z, 512);
    EXPECT_EQ(r.fuel, 10000);
    EXPECT_EQ(r.pitch, 90);
    EXPECT_TRUE(r.engineOff);
    // The nose cone is 1.5 high with a base radius of 1, so its slant is sqrt(2.25 + 1) =
    // sqrt(3.25). The cosine of the angle between axis and slant is height over slant.
    EXPECT_DOUBLE_EQ(r.coneCosine, 1.5 / std::sqrt(3.25));
    EXPECT_EQ(r.exhaust.size(), 800u);
}

TEST(RocketFlight, UprightThrustOfTwoAndAHalfHovers) {
    Rocket r;
    // The upright direction has length 2, so a thrust of 2.5 accelerates by 2.5 * 2 = 5 and
    // cancels gravity.
    r.thrust = 2.5;
    updateRocket(r, 1000, 1.0, false);
    EXPECT_NEAR(r.thrustDirection.x, 0, 1e-12);
    EXPECT_NEAR(r.thrustDirection.y, 2, 1e-9);
    EXPECT_NEAR(r.thrustDirection.z, 0, 1e-5);
    EXPECT_NEAR(r.position.y, 50, 1e-9);
    EXPECT_NEAR(r.velocity.y, 0, 1e-9);
    EXPECT_EQ(r.stepCounter, 1);
}

TEST(RocketFlight, FreeFallStepAndTerminalSpeed) {
    Rocket r;
    updateRocket(r, 1000, 1.0, false); // a = -5: y 50 - 2.5, v -5
    EXPECT_DOUBLE_EQ(r.position.y, 47.5);
    EXPECT_DOUBLE_EQ(r.velocity.y, -5);
    Rocket doubled;
    updateRocket(doubled, 500, 2.0, false); // the speed setting scales time
    EXPECT_DOUBLE_EQ(doubled.position.y, 47.5);
    Rocket longFall;
    // 300 seconds of falling. Drag grows with speed until 0.1 * 50 equals gravity, and the speed
    // nears 50 from below without passing it.
    for (int i = 0; i < 3000; ++i)
        updateRocket(longFall, 100, 1.0, false);
    EXPECT_NEAR(longFall.velocity.y, -50, 0.01); // gravity 5 against drag 0.1
    EXPECT_GT(longFall.velocity.y, -50);
}

TEST(RocketFlight, FrozenRocketDoesNotMove) {
    Rocket r;
    r.frozen = true;
    updateRocket(r, 1000, 1.0, false);
    EXPECT_EQ(r.position.y, 50);
    EXPECT_EQ(r.stepCounter, 0);
}

TEST(RocketFlight, HorizontalVelocityTurnsBackOutsideTheBand) {
    Rocket r;
    // One step of 0.1 s takes x to about 1015.9 and z to about 9.85, both just outside the band
    // from 10 to 1015. The velocity is turned back inwards while the position may stay outside for
    // the moment.
    r.position = {1014.9, 50, 9.95};
    r.velocity = {10, 0, -1};
    updateRocket(r, 100, 1.0, false);
    EXPECT_GT(r.position.x, 1015); // not clamped
    EXPECT_LT(r.velocity.x, 0);
    EXPECT_LT(r.position.z, 10);
    EXPECT_GT(r.velocity.z, 0);
}

// Angles before and after one update. arrow tells the update that a steering key is held, which
// suspends the levelling.
struct LevelCase {
    double pitch, roll;
    bool arrow;
    double pitchAfter, rollAfter;
};

TEST(RocketFlight, SelfLevellingWithoutArrows) {
    // An update moves pitch towards 90 and roll towards 0 by 0.2. An angle closer than one step is
    // set to its goal, so 90.1 becomes 90 and does not swing to 89.9.
    const LevelCase cases[] = {
        {91, 0, false, 90.8, 0},    {90.1, 0, false, 90, 0},  {89.9, 0, false, 90, 0},
        {80, 3, false, 80.2, 2.8},  {90, -0.1, false, 90, 0}, {90, -3, false, 90, -2.8},
        {80, 3, true, 80, 3},
    };
    for (const LevelCase& c : cases) {
        Rocket r;
        r.pitch = c.pitch;
        r.roll = c.roll;
        updateRocket(r, 10, 1.0, c.arrow);
        EXPECT_NEAR(r.pitch, c.pitchAfter, 1e-9) << c.pitch << " " << c.roll;
        EXPECT_NEAR(r.roll, c.rollAfter, 1e-9) << c.pitch << " " << c.roll;
    }
}

TEST(RocketSteering, AValuePastItsLimitIsSetToTheLimitInsteadOfStepping) {
    Rocket r;
    // The limit is tested before the step. 0.3 is within range and steps to -0.2; that is past the
    // limit and is set to 0; from 0 it steps again to -0.5. At the limit the pitch therefore goes
    // back and forth by half a degree.
    r.pitch = 0.3;
    pitchUp(r);
    EXPECT_NEAR(r.pitch, -0.2, 1e-12);
    pitchUp(r);
    EXPECT_EQ(r.pitch, 0);
    pitchUp(r);
    EXPECT_EQ(r.pitch, -0.5);

    r.pitch = 179.8;
    pitchDown(r);
    EXPECT_NEAR(r.pitch, 180.3, 1e-12);
    pitchDown(r);
    EXPECT_EQ(r.pitch, 180);
    pitchDown(r);
    EXPECT_EQ(r.pitch, 180.5);

    // Roll follows the same rule: 89.8 steps to 90.3, and the second call sets it to 90.
    r.roll = 89.8;
    rollRight(r);
    rollRight(r);
    EXPECT_EQ(r.roll, 90);
    r.roll = -89.8;
    rollLeft(r);
    rollLeft(r);
    EXPECT_EQ(r.roll, -90);

    // A frozen rocket ignores steering, so both angles keep the values from above.
    r.frozen = true;
    rollLeft(r);
    pitchUp(r);
    EXPECT_EQ(r.roll, -90);
    EXPECT_EQ(r.pitch, 180.5);
}

TEST(RocketThrust, SpaceBurnsFuelAndBuildsThrustUpToFive) {
    Rocket r;
    for (int i = 0; i < 3; ++i)
        applyThrust(r);
    EXPECT_NEAR(r.thrust, 0.3, 1e-12);
    EXPECT_EQ(r.fuel, 9997);
    EXPECT_FALSE(r.engineOff);
    // The bound of 5 is tested before 0.1 is added, so the thrust can end slightly above it.
    r.thrust = 4.95;
    applyThrust(r);
    EXPECT_NEAR(r.thrust, 5.05, 1e-12); // added while below 5
    applyThrust(r);
    EXPECT_NEAR(r.thrust, 5.05, 1e-12);
}

TEST(RocketThrust, WithoutFuelTheThrustStaysUntilSpaceIsReleased) {
    Rocket r;
    // An empty tank switches the engine off but leaves the thrust as it was. Only releasing Space
    // lowers it, by 0.15 a call and not below 0: 0.2, 0.05, 0.
    r.fuel = 0;
    r.thrust = 2;
    r.engineOff = false;
    applyThrust(r);
    EXPECT_EQ(r.thrust, 2);
    EXPECT_EQ(r.fuel, 0);
    EXPECT_TRUE(r.engineOff);
    r.thrust = 0.2;
    releaseThrust(r);
    EXPECT_NEAR(r.thrust, 0.05, 1e-12);
    releaseThrust(r);
    EXPECT_EQ(r.thrust, 0);
    EXPECT_TRUE(r.engineOff);
}

TEST(RocketFlight, ResetPutsTheRocketHigherThanItsConstruction) {
    Rocket r;
    r.position = {3, 4, 5};
    r.velocity = {1, 2, 3};
    r.frozen = true;
    r.judged = true;
    r.fuel = 5;
    r.scale = 0.5;
    r.grown = false;
    r.exhaust[0].life = 0.7f;
    resetRocket(r);
    EXPECT_EQ(r.position.x, 512);
    EXPECT_EQ(r.position.y, 100);
    EXPECT_EQ(r.position.z, 512);
    EXPECT_EQ(length(r.velocity), 0);
    EXPECT_FALSE(r.frozen);
    EXPECT_FALSE(r.judged);
    EXPECT_EQ(r.fuel, 10000);
    EXPECT_EQ(r.scale, 1);
    EXPECT_TRUE(r.grown);
    EXPECT_EQ(r.exhaust[0].life, 0.7f); // the exhaust is left as it is
}

TEST(RocketGeometry, LocalPointsAndLineDistance) {
    Rocket r;
    Vec3 base = localToWorld(r, 0, 0, 1.5); // upright: the cone base below the nose
    EXPECT_NEAR(base.x, 512, 1e-9);
    EXPECT_NEAR(base.y, 48.5, 1e-5);
    EXPECT_NEAR(base.z, 512, 1e-5);
    // At pitch 0 the rocket's own z axis lies along the world's z, so a point 2 behind the nose is
    // at 512 + 2. Upright, the same axis points down.
    r.pitch = 0;
    Vec3 flat = localToWorld(r, 0, 0, 2);
    EXPECT_NEAR(flat.y, 50, 1e-12);
    EXPECT_NEAR(flat.z, 514, 1e-12);
    // The line is the y axis, so the 5 on y does not count: sqrt(3 * 3 + 4 * 4) = 5.
    EXPECT_DOUBLE_EQ(pointLineDistance({0, 0, 0}, {0, 2, 0}, {3, 5, 4}), 5);
}

// Contact 4 below the nose, on the axis: the body touches.
struct VerdictCase {
    const char* what;
    double x, z;
    double speed, pitch, roll;
    // 1 is a landing and -1 a crash; testTerrainContact returns 0 when nothing touches.
    int verdict;
};

TEST(RocketVerdict, TableOfTouchDowns) {
    // Rows stand in pairs on both sides of a limit: 6.9 passes and 7.0 fails on speed, 87 passes
    // and 85 fails on pitch. A distance from the pad's centre must be below 9, so 8.99 passes and
    // 9 does not.
    const VerdictCase cases[] = {
        {"slow and upright on the pad", 500, 500, 1, 90, 0, 1},
        {"6.9, pitch 87, roll -4", 500, 500, 6.9, 87, -4, 1},
        {"speed 7.0", 500, 500, 7.0, 90, 0, -1},
        {"pitch 85", 500, 500, 1, 85, 0, -1},
        {"roll 5", 500, 500, 1, 90, 5, -1},
        {"8.99 from the centre", 508.99, 500, 1, 90, 0, 1},
        {"exactly 9 from the centre", 509, 500, 1, 90, 0, -1},
        {"9.5 from the centre (truncated to 9)", 509.5, 491, 1, 90, 0, -1},
        {"far from any pad", 700, 300, 1, 90, 0, -1},
    };
    auto field = std::make_unique<HeightField>();
    flatField(*field, -20, 500, 500);
    for (const VerdictCase& c : cases) {
        Rocket r;
        r.position = {c.x, -16, c.z};
        r.velocity = {0, -c.speed, 0};
        r.pitch = c.pitch;
        r.roll = c.roll;
        // Taken along the rocket's own axis, so the point touches the body at each tilt in the
        // table and the verdict alone differs.
        Vec3 v = localToWorld(r, 0, 0, 4.0);
        EXPECT_EQ(testTerrainContact(r, v, *field), c.verdict) << c.what;
        // Contact freezes the rocket, stops the engine and starts the shrinking effect for a good
        // landing as well as for a crash.
        EXPECT_TRUE(r.frozen) << c.what;
        EXPECT_FALSE(r.grown) << c.what;
        EXPECT_TRUE(r.engineOff) << c.what;
    }
}

TEST(RocketContact, ConeBodyAndFootprint) {
    auto field = std::make_unique<HeightField>();
    flatField(*field, 0, 512, 512);
    struct Case {
        const char* what;
        Vec3 v;
        bool contact;
    } cases[] = {
        {"inside the cone", {512.2, 49, 512}, true},
        {"beside the cone", {513.5, 49, 512}, false},
        {"on the body's axis", {512, 47, 512}, true},
        {"beside the body", {513.2, 47, 512}, false},
        {"below the tail's reach", {512, 45.5, 512}, false},
        {"above the nose, close", {513.5, 51, 512}, true},
        {"above the nose, 2 across", {514, 51, 512}, false},
    };
    for (const Case& c : cases) {
        Rocket r;
        int verdict = testTerrainContact(r, c.v, *field);
        EXPECT_EQ(r.frozen, c.contact) << c.what;
        EXPECT_EQ(verdict != 0, c.contact) << c.what;
    }
}

TEST(RocketContact, AVertexAtTheNoseTipTouches) {
    // Its distance from the nose is 0, which the cone's angle test divides by.
    auto field = std::make_unique<HeightField>();
    flatField(*field, 0, 512, 512);
    Rocket r;
    // Dividing 0 by 0 gives NaN, which fails comparisons, so this vertex needs to be accepted
    // apart from the angle test. The rocket is at rest, upright and over the pad, hence the
    // verdict 1.
    EXPECT_EQ(testTerrainContact(r, r.position, *field), 1);
    EXPECT_TRUE(r.frozen);
}

TEST(RocketContact, AFrozenRocketIsJudgedAtOnce) {
    auto field = std::make_unique<HeightField>();
    flatField(*field, 0, 512, 512);
    Rocket r;
    r.frozen = true;
    r.velocity = {0, -20, 0};
    // The vertex is far from the rocket and would give 0 by itself. Being frozen is enough to
    // reach the verdict, where a speed of 20 counts as a crash.
    EXPECT_EQ(testTerrainContact(r, {0, 0, 0}, *field), -1);
}

TEST(RocketContact, AsteroidTouchingTheConeBase) {
    Rocket r;
    Asteroid a;
    a.radius = 1;
    a.x = 512;
    a.y = 48.5;
    // Both radii are 1, so the hit needs a distance below 2; exactly 2 is still a miss.
    a.z = 512 + 2.0; // exactly cone radius + asteroid radius from the base
    EXPECT_FALSE(testAsteroidHit(r, a));
    EXPECT_FALSE(r.frozen);
    a.z = 512 + 1.9;
    EXPECT_TRUE(testAsteroidHit(r, a));
    EXPECT_TRUE(r.frozen);
    EXPECT_FALSE(r.grown);
    EXPECT_TRUE(r.engineOff);
}

TEST(RocketExhaust, ColoursFadesAndBirth) {
    std::vector<ExhaustParticle> ps;
    {
        // The fade is 0.001 plus a thousandth of the draw: 57 gives 0.058, and the fallback 0
        // gives 0.001 to the later particles.
        ScriptedRandom rnd({57}, 0);
        ps = createExhaust();
    }
    ASSERT_EQ(ps.size(), 800u);
    EXPECT_FLOAT_EQ(ps[0].fade, 0.058f);
    EXPECT_FLOAT_EQ(ps[1].fade, 0.001f);
    EXPECT_FLOAT_EQ(ps[13].red, 1);
    EXPECT_FLOAT_EQ(ps[13].green, 0.5f);
    EXPECT_FLOAT_EQ(ps[13].blue, 0);
    EXPECT_FLOAT_EQ(ps[11].blue, 0.5f);

    std::vector<ExhaustParticle> one(1);
    one[0].fade = 0.1f;
    {
        // dx 150 minus, dz 100 plus, x speed 200 plus, y speed 50, z speed 300 minus
        ScriptedRandom rnd({150, 1, 100, 0, 200, 0, 50, 300, 3});
        // The particle has no life yet, so it is born at the given place. Offsets are draws over
        // 1000, x = 10 - 0.15 and z = 30 + 0.1. Speeds are draws over 100 with the last two
        // arguments added on x and z: 2 + 1 = 3 and -3 - 1 = -4. A second draw gives the sign
        // except for the y speed, which makes nine draws.
        updateExhaust(one, false, 0.5, {10, 20, 30}, 1, -1);
        EXPECT_EQ(rnd.used(), 9u);
    }
    EXPECT_FLOAT_EQ(one[0].x, 9.85f);
    EXPECT_FLOAT_EQ(one[0].y, 20);
    EXPECT_FLOAT_EQ(one[0].z, 30.1f);
    EXPECT_FLOAT_EQ(one[0].xSpeed, 3);
    EXPECT_FLOAT_EQ(one[0].ySpeed, -0.5f);
    EXPECT_FLOAT_EQ(one[0].zSpeed, -4);
    EXPECT_FLOAT_EQ(one[0].life, 1);
    updateExhaust(one, false, 0.5, {10, 20, 30}, 1, -1); // alive: drifts and fades
    // The position moves by speed times the factor 0.5: 9.85 + 3 * 0.5 = 11.35. Life drops by the
    // particle's own fade, 1 - 0.1.
    EXPECT_FLOAT_EQ(one[0].x, 11.35f);
    EXPECT_FLOAT_EQ(one[0].zSpeed, -4);
    EXPECT_FLOAT_EQ(one[0].life, 0.9f);
}

TEST(RocketCrashEffect, ShrinksToATenthAndGrowsBack) {
    Rocket r;
    advanceCrashEffect(r); // not frozen: nothing
    EXPECT_EQ(r.scale, 1);
    r.frozen = true;
    r.grown = false;
    int steps = 0;
    // The cap on steps ends the loop even if grown is never set. Shrinking by 0.01 a call, the
    // scale needs about 90 calls to go from 1 to 0.1, and rounding may add one.
    while (!r.grown && steps < 1000) {
        advanceCrashEffect(r);
        ++steps;
    }
    EXPECT_NEAR(r.scale, 0.1, 0.011);
    EXPECT_NEAR(steps, 91, 1);
    // More calls than the 90 or so needed to grow back. The scale must then rest at 1, or at most
    // one step above it, however often the effect is advanced.
    for (int i = 0; i < 200; ++i)
        advanceCrashEffect(r);
    EXPECT_NEAR(r.scale, 1, 0.011);
    EXPECT_GE(r.scale, 1);
}

} // namespace
