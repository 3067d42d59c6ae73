// The craft: tilting, integration, thrust direction, and the swept step
// against the terrain planes; the contact set, altitude and score.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Contact.h"
#include "MoonTerrain.h"
#include "PlayerShip.h"
#include "RoundRules.h"
#include "Settings.h"

namespace {

// Used to turn the tests' 70 degrees into radians for std::sin and std::cos.
constexpr float kPi = 3.14159265358979f;

// A terrain of the given red value everywhere; rows enough that the craft's
// start (row length - 100) lies inside it.
std::unique_ptr<MoonTerrain> flatTerrain(unsigned char red, int width = 21, int length = 110)
{
    // Pixels are packed three bytes each, with no padding between rows, and only the first byte of
    // a triple is set. The heights expected further down, 0.118 for red 128 and 17 for red 200,
    // both fit (red / 255 - 0.5) * 60.
    Image img;
    img.width = width;
    img.height = length;
    img.pixels.assign(static_cast<size_t>(width) * length * 3, 0);
    for (size_t i = 0; i < img.pixels.size(); i += 3)
        img.pixels[i] = red;
    return std::make_unique<MoonTerrain>(img, 60.0f);
}

// Heights rising along x under the craft: every normal there leans.
std::unique_ptr<MoonTerrain> slopedTerrain()
{
    // Red depends on the column alone, running from 120 to 140, so the ground climbs along x and
    // stays level along z. Under the start, at column 10, red is 130.
    Image img;
    img.width = 21;
    img.height = 110;
    img.pixels.assign(static_cast<size_t>(21) * 110 * 3, 0);
    for (int r = 0; r < 110; ++r)
        for (int c = 0; c < 21; ++c)
            img.pixels[(static_cast<size_t>(r) * 21 + c) * 3] = static_cast<unsigned char>(120 + c);
    return std::make_unique<MoonTerrain>(img, 60.0f);
}

// Drops the craft frame by frame until the round is decided.
int dropUntilDecided(PlayerShip& craft, const MoonTerrain& terrain, float q, int maxFrames = 100000)
{
    // 256 planes leave ample room: the fullest neighbourhood counted in these tests holds 110.
    ContactSet set(256);
    // The frame limit turns a craft that never settles into a return of 0. Callers expect 1 or -1,
    // so that shows as a failed test and not as a hang.
    for (int i = 0; i < maxFrames; ++i) {
        // The planes are those around the craft's present position, so they are gathered again
        // before each step. A set left from an earlier frame could miss the ground now below.
        fillTerrainContacts(set, terrain, craft.position);
        const int state = craft.sweptStep(set, q);
        if (state != 0)
            return state;
    }
    return 0;
}

// settings() hands out shared state. Resetting it on both sides of a test keeps a changed value
// from leaking in from an earlier test or out to a later one, whatever order they run in.
class Flight : public ::testing::Test {
protected:
    void SetUp() override { settings() = Settings(); }
    void TearDown() override { settings() = Settings(); }
};

} // namespace

TEST_F(Flight, TiltClampsAndMarksTheAxis)
{
    PlayerShip craft;
    craft.tiltBy(0, 15.0f);
    // 15 + 15 would be 30, so the second call has to stop at the limit of 20.
    craft.tiltBy(0, 15.0f);
    EXPECT_FLOAT_EQ(20.0f, craft.tilt[0]);
    EXPECT_TRUE(craft.tilted[0]);
    EXPECT_FALSE(craft.tilted[2]);
    craft.tiltBy(2, -50.0f);
    EXPECT_FLOAT_EQ(-20.0f, craft.tilt[2]);
    EXPECT_TRUE(craft.tilted[2]);
}

TEST_F(Flight, RelaxingBringsTheAngleToZeroWithoutPassingIt)
{
    struct Case { float start, d, after; };
    const Case cases[] = {
        {10.0f, 3.0f, 7.0f}, {2.0f, 3.0f, 0.0f}, {-10.0f, 3.0f, -7.0f},
        {-2.0f, 3.0f, 0.0f}, {0.0f, 3.0f, 0.0f},
    };
    for (const Case& c : cases) {
        PlayerShip craft;
        // The angle is written directly because tiltBy would set the flag that is checked below.
        // The step d is positive for either sign of the angle: 2 relaxed by 3 gives 0, not -1.
        craft.tilt[2] = c.start;
        craft.relax(2, c.d);
        EXPECT_FLOAT_EQ(c.after, craft.tilt[2]) << "from " << c.start;
        EXPECT_FALSE(craft.tilted[2]); // relaxing never marks the axis
    }
}

TEST_F(Flight, IntegrationAddsVelocityTimesTAndAccelerationTimesTSquared)
{
    PlayerShip craft;
    craft.velocity = Vec3(1, 2, 3);
    craft.integrate(0.1f);
    EXPECT_FLOAT_EQ(0.1f, craft.position.x);
    // The height becomes 5 + 2 * 0.1 - 49 * 0.1 * 0.1 = 4.71, with no factor of a half on the
    // acceleration. That equals moving by the updated velocity, -2.9 * 0.1; the half would give
    // 4.955.
    EXPECT_FLOAT_EQ(5.0f + 0.2f - 0.49f, craft.position.y);
    EXPECT_FLOAT_EQ(0.3f, craft.position.z);
    EXPECT_FLOAT_EQ(2.0f - 4.9f, craft.velocity.y);
    EXPECT_FLOAT_EQ(-49.0f, craft.acceleration.y);
    EXPECT_FLOAT_EQ(100.0f, craft.fuel);
}

TEST_F(Flight, TiltAnglesPushTheCraftDirectly)
{
    PlayerShip craft;
    // Writing the angles without tiltBy leaves the axes unmarked, and the engine is off, so the
    // sideways acceleration comes from the angles alone. Tilt about x pushes along +z, and tilt
    // about z pushes along -x.
    craft.tilt[0] = 5.0f;
    craft.tilt[2] = 10.0f;
    craft.integrate(0.1f);
    EXPECT_FLOAT_EQ(-10.0f, craft.acceleration.x);
    EXPECT_FLOAT_EQ(5.0f, craft.acceleration.z);
}

TEST_F(Flight, TheEngineAddsThrustAndBurnsFuel)
{
    struct Case { float fuel, t, thrustY, fuelAfter; };
    // Thrust adds 200 to the standing -49, giving 151. Fuel burns at 50 per unit of time, so 0.1
    // costs 5. A tank holding 1 still gives full thrust for that step and ends at 0, not -4.
    const Case cases[] = {
        {100.0f, 0.1f, 151.0f, 95.0f},
        {1.0f, 0.1f, 151.0f, 0.0f}, // fuel stops at 0
        {0.0f, 0.1f, -49.0f, 0.0f}, // no fuel, no thrust
    };
    for (const Case& c : cases) {
        PlayerShip craft;
        craft.fuel = c.fuel;
        craft.engineOn = true;
        craft.integrate(c.t);
        EXPECT_FLOAT_EQ(c.thrustY, craft.acceleration.y) << "fuel " << c.fuel;
        EXPECT_FLOAT_EQ(c.fuelAfter, craft.fuel) << "fuel " << c.fuel;
        // Running dry does not clear the switch; the missing fuel alone stops the thrust.
        EXPECT_TRUE(craft.engineOn);
    }
}

TEST_F(Flight, ThrustDirectionFollowsTheTiltOnlyWhenTheEngineBurns)
{
    // The direction starts straight up, at 90 degrees, so a tilt of 20 leaves it at 70: the sine,
    // about 0.940, is the upright part and the cosine, about 0.342, the leaning part.
    const float s70 = std::sin(70.0f * kPi / 180.0f), c70 = std::cos(70.0f * kPi / 180.0f);
    {
        PlayerShip craft; // about x: the direction leans towards +z
        craft.tiltBy(0, 20.0f);
        craft.engineOn = true;
        craft.integrate(0.01f);
        EXPECT_NEAR(0.0f, craft.thrustDirection.x, 1e-6f);
        EXPECT_NEAR(s70, craft.thrustDirection.y, 1e-6f);
        EXPECT_NEAR(c70, craft.thrustDirection.z, 1e-6f);
        // Burning uses up the mark, so the same tilt is not applied to the direction again in the
        // next frame.
        EXPECT_FALSE(craft.tilted[0]);
    }
    {
        PlayerShip craft; // about z: towards -x
        craft.tiltBy(2, 20.0f);
        craft.engineOn = true;
        craft.integrate(0.01f);
        EXPECT_NEAR(-c70, craft.thrustDirection.x, 1e-6f);
        EXPECT_NEAR(s70, craft.thrustDirection.y, 1e-6f);
        EXPECT_NEAR(0.0f, craft.thrustDirection.z, 1e-6f);
    }
    {
        PlayerShip craft; // both: x first, then z on its planar length
        craft.tiltBy(0, 20.0f);
        craft.tiltBy(2, 20.0f);
        craft.engineOn = true;
        craft.integrate(0.01f);
        // The turn about x gives (0, 0.940, 0.342). The turn about z then works on the remaining
        // length 0.940 in the x-y plane, giving (-0.321, 0.883, 0.342), which still has length 1.
        EXPECT_NEAR(-c70 * s70, craft.thrustDirection.x, 1e-6f);
        EXPECT_NEAR(s70 * s70, craft.thrustDirection.y, 1e-6f);
        EXPECT_NEAR(c70, craft.thrustDirection.z, 1e-6f);
    }
    {
        PlayerShip craft; // engine off: flags kept, direction untouched
        craft.tiltBy(0, 20.0f);
        craft.integrate(0.01f);
        EXPECT_TRUE(craft.tilted[0]);
        EXPECT_FLOAT_EQ(1.0f, craft.thrustDirection.y);
        // Relaxing afterwards does not bring the direction back.
        craft.engineOn = true;
        // The mark kept from the unpowered step takes effect here, at the first burn.
        craft.integrate(0.01f);
        craft.relax(0, 20.0f);
        craft.integrate(0.01f);
        EXPECT_NEAR(c70, craft.thrustDirection.z, 1e-6f);
        // The angle is back at 0 and adds no push of its own, so the z acceleration is purely
        // thrust along the old direction, 200 * 0.342 = 68.4.
        EXPECT_NEAR(c70 * 200.0f, craft.acceleration.z, 1e-3f);
    }
}

TEST_F(Flight, DropsLandBelowSpeedFortyAndCrashAbove)
{
    struct Case { float height, q; int state; };
    // Falling under 49 from height h ends near sqrt(98 * h): about 22 from 5, 31 from 10 and 49
    // from 25, on either side of 40. The different frame times check that the verdict does not
    // hang on the step length.
    const Case cases[] = {
        {5.0f, 0.00288f, 1},  {10.0f, 0.00288f, 1}, {10.0f, 0.0005f, 1}, {10.0f, 0.02f, 1},
        {25.0f, 0.00288f, -1}, {25.0f, 0.0005f, -1}, {25.0f, 0.02f, -1},
    };
    const auto terrain = flatTerrain(128);
    for (const Case& c : cases) {
        PlayerShip craft;
        craft.position = Vec3(0.0f, c.height, 0.0f);
        EXPECT_EQ(c.state, dropUntilDecided(craft, *terrain, c.q)) << "from " << c.height << " q " << c.q;
        // The craft stops on the plane of the vertex (height truncated to 0).
        EXPECT_NEAR(0.0f, craft.position.y, 0.05f);
        EXPECT_FALSE(std::isnan(craft.position.y));
    }
}

TEST_F(Flight, GroundThatIsNotLevelCrashesEvenSlowly)
{
    const auto terrain = slopedTerrain();
    PlayerShip craft;
    // A fall from 4 ends at about 20, well under the landing limit, so the leaning normals must be
    // what causes the crash.
    craft.position = Vec3(0.0f, 4.0f, 0.0f);
    EXPECT_EQ(-1, dropUntilDecided(craft, *terrain, 0.00288f));
}

TEST_F(Flight, OutsideTheTerrainTheCraftCrashesAtHeightZero)
{
    const auto terrain = flatTerrain(128);
    PlayerShip craft;
    craft.position = Vec3(500.0f, 2.0f, 0.0f); // far off the grid: no planes
    EXPECT_EQ(-1, dropUntilDecided(craft, *terrain, 0.00288f));
    // With no plane to stop on, the craft ends where the deciding step left it. At about 14 units
    // of speed a step covers 0.04, so it finishes just under 0.
    EXPECT_LE(craft.position.y, 0.0f);
    EXPECT_GT(craft.position.y, -0.5f);
}

TEST_F(Flight, SinkingBelowTheLowestVertexWithoutCrossingCrashes)
{
    const auto terrain = flatTerrain(200); // planes at y = 17
    PlayerShip craft;
    craft.position = Vec3(0.0f, 5.0f, 0.0f);
    // The planes lie above the craft and it moves down, so no crossing can be found. The verdict
    // has to come from comparing its height with the lowest plane.
    ContactSet set(256);
    fillTerrainContacts(set, *terrain, craft.position);
    EXPECT_EQ(-1, craft.sweptStep(set, 0.001f));
}

TEST_F(Flight, AFrameWithoutGameTimeMovesNothingAndDecidesNothing)
{
    const auto terrain = flatTerrain(128);
    PlayerShip craft; // at rest at (0, 5, 0)
    ContactSet set(256);
    fillTerrainContacts(set, *terrain, craft.position);
    // No time means a move of length zero, which has no direction. The NaN check below watches for
    // a division by that length.
    EXPECT_EQ(0, craft.sweptStep(set, 0.0f));
    EXPECT_FLOAT_EQ(5.0f, craft.position.y);
    EXPECT_FALSE(std::isnan(craft.velocity.y));
    // Resting on the plane with no time: no contact time to divide by.
    craft.position = Vec3(0.0f, 0.0f, 0.0f);
    // The set can be reused because x and z are unchanged. The craft is no longer above the lowest
    // plane, so even a frame without time decides the round.
    EXPECT_EQ(-1, craft.sweptStep(set, 0.0f));
    EXPECT_FALSE(std::isnan(craft.position.y));
}

TEST(PlaneCrossing, GatesAndDistances)
{
    ContactPlane plane;
    plane.point = Vec3(0, 0, 0);
    // The normal has length 4 on purpose: the distance must not scale with it, and it must come
    // back unnormalised.
    plane.normal = Vec3(0, 4, 0);
    plane.extent = 0.6f;
    struct Case { const char* what; Vec3 D, O; Gate gate; bool hit; float t; };
    // The craft gate limits x and z to less than the extent, but lets a plane above the craft
    // count even from outside it. The pellet gate limits the height as well, so a start 2 above
    // misses while 0.5 hits. For misses, t is not compared.
    const Case cases[] = {
        {"straight down inside", Vec3(0, -1, 0), Vec3(0, 2, 0), Gate::Craft, true, 2.0f},
        {"inside near the edge", Vec3(0, -1, 0), Vec3(0.59f, 2, -0.59f), Gate::Craft, true, 2.0f},
        {"on the edge is outside", Vec3(0, -1, 0), Vec3(0.6f, 2, 0), Gate::Craft, false, 0},
        {"outside but below the plane", Vec3(0, -1, 0), Vec3(3, -1, 0), Gate::Craft, false, 0},
        {"outside, plane above", Vec3(0, 1, 0), Vec3(3, -1, 0), Gate::Craft, true, 1.0f},
        {"parallel", Vec3(1, 0, 0), Vec3(0, 2, 0), Gate::Craft, false, 0},
        {"behind", Vec3(0, 1, 0), Vec3(0, 2, 0), Gate::Craft, false, 0},
        {"on the plane", Vec3(0, -1, 0), Vec3(0, 0, 0), Gate::Craft, true, 0.0f},
        {"pellet inside the cube", Vec3(0, -1, 0), Vec3(0.1f, 0.5f, 0.1f), Gate::Pellet, true, 0.5f},
        {"pellet above the cube", Vec3(0, -1, 0), Vec3(0, 2, 0), Gate::Pellet, false, 0},
    };
    for (const Case& c : cases) {
        Vec3 D = c.D;
        D.normalise();
        float t = -1.0f;
        Vec3 N;
        EXPECT_EQ(c.hit, planeCrossing(D, plane, c.O, c.gate, t, N)) << c.what;
        if (c.hit) {
            EXPECT_NEAR(c.t, t, 1e-5f) << c.what;
            EXPECT_FLOAT_EQ(4.0f, N.y) << c.what;
        }
    }
}

TEST(Sweep, TakesTheEarliestPlaneAndTheLaterOneOnATie)
{
    ContactSet set(4);
    ContactPlane low, high, twin;
    low.point = Vec3(0, -1, 0);
    low.normal = Vec3(0, 1, 0);
    low.extent = 0.6f;
    high = low;
    high.point = Vec3(0, 0.5f, 0);
    twin = high;
    twin.normal = Vec3(0, 2, 0);
    // The lower plane goes in first, so simply keeping the first hit would give the wrong answer.
    // The twins differ only in normal length, which shows which one was kept.
    set.add(low);
    set.add(high);
    set.add(twin);
    Vec3 D(0, -1, 0);
    D.normalise();
    const SweepResult r = sweepPlanes(set, Vec3(0, 1, 0), Vec3(0, -2, 0), D, 0.3f, Gate::Craft);
    ASSERT_TRUE(r.taken);
    EXPECT_NEAR(0.05f, r.bestTime, 1e-6f); // half a unit of three in 0.3
    EXPECT_FLOAT_EQ(2.0f, r.best.normal.y);  // the later of the two equal ones
    // The lowest height covers the whole set, including planes that were not chosen.
    EXPECT_FLOAT_EQ(-1.0f, r.lowestY);
    // A plane beyond this step's reach is not taken.
    const SweepResult shortStep = sweepPlanes(set, Vec3(0, 1, 0), Vec3(0, 0.9f, 0), D, 0.01f, Gate::Craft);
    // This move covers 0.1 while the nearest plane is 0.5 away, so contact would come at 0.05,
    // after the step's 0.01.
    EXPECT_FALSE(shortStep.taken);
}

TEST(ContactSet, RefusesPlanesBeyondItsCapacity)
{
    ContactSet set(2);
    ContactPlane p;
    EXPECT_TRUE(set.add(p));
    EXPECT_TRUE(set.add(p));
    // A full set reports the refusal and keeps its count, so the caller can tell that a plane was
    // dropped.
    EXPECT_FALSE(set.add(p));
    EXPECT_EQ(2, set.count());
}

TEST(TerrainContacts, OnePlanePerVertexAroundTheCraft)
{
    const auto terrain = flatTerrain(128); // 21 x 110: column 10, row 10 at the origin
    ContactSet set(256);
    struct Case { float x, z; int count; };
    // The counts fit a span from x - 5, truncated, up to but not including x + 5. At 5.5 that is 0
    // to 10, eleven columns. At -8 only -9 to -4 remain, since column 0 is left out. Huge and NaN
    // positions must give an empty set.
    const Case cases[] = {
        {0.0f, 0.0f, 100}, {0.5f, 0.5f, 100}, {5.5f, 0.0f, 110}, {-8.0f, 0.0f, 60},
        {-15.0f, 0.0f, 0}, {0.0f, 97.0f, 8 * 10}, {1e30f, 0.0f, 0},
        {std::nanf(""), 0.0f, 0},
    };
    for (const Case& c : cases) {
        // One set serves all cases, so each fill has to discard the previous planes.
        fillTerrainContacts(set, *terrain, Vec3(c.x, 5.0f, c.z));
        EXPECT_EQ(c.count, set.count()) << c.x << "," << c.z;
    }
    fillTerrainContacts(set, *terrain, Vec3(0.3f, 5.0f, -0.2f));
    ASSERT_EQ(100, set.count());
    const ContactPlane& first = set[0];
    EXPECT_FLOAT_EQ(-4.0f, first.point.x); // truncated toward zero: -4.7 -> -4
    EXPECT_FLOAT_EQ(-5.0f, first.point.z); // -5.2 -> -5
    EXPECT_FLOAT_EQ(0.0f, first.point.y);  // 0.118 truncated
    EXPECT_FLOAT_EQ(0.6f, first.extent);
    EXPECT_FLOAT_EQ(4.0f, first.normal.y);
}

TEST(TerrainContacts, AltitudeIsTenTimesTheTruncatedHeight)
{
    const auto terrain = flatTerrain(128);
    struct Case { Vec3 craft; float altitude; };
    // The ground's untruncated 0.118 is subtracted first, then the difference is truncated: 5 -
    // 0.118 = 4.882 gives 40, not 50. Positions off the grid read 0.
    const Case cases[] = {
        {Vec3(0, 5.5f, 0), 50.0f},   {Vec3(0, 0.5f, 0), 0.0f}, {Vec3(2.5f, 1.2f, 3.5f), 10.0f},
        {Vec3(100, 5, 0), 0.0f},     {Vec3(-10, 5, 0), 0.0f},  // column 0 is outside
        {Vec3(0, 5, -10), 0.0f},     {Vec3(0, 5, 99.5f), 40.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.altitude, altitudeAbove(*terrain, c.craft))
            << c.craft.x << "," << c.craft.y << "," << c.craft.z;
}

TEST(RoundScore, GainsTimeLosesHitsAndSettlesTheOutcome)
{
    struct Case { int score; float q; int hits, state, after; };
    // Time earns 500 * q, truncated, and a hit costs 10. Landing adds 1000 and crashing takes
    // 1000: 1500 + 1 - 1000 = 501.
    const Case cases[] = {
        {0, 0.00288f, 0, 0, 1},     // 1.44 truncated
        {10, 0.0001f, 0, 0, 10},    // too little to count
        {50, 0.01f, 2, 0, 35},      // +5, -20
        {5, 0.0f, 1, 0, 0},         // never below 0
        {20, 0.00288f, 0, 1, 1021}, // landed
        {1500, 0.00288f, 0, -1, 501},
        {300, 0.00288f, 0, -1, 0},  // crashed with little: 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.after, nextScore(c.score, c.q, c.hits, c.state))
            << c.score << " q " << c.q << " hits " << c.hits << " state " << c.state;
}
