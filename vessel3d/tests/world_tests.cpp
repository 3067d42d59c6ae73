// The craft, its thrust and fuel, the bombs, and the end test.
#include <gtest/gtest.h>

#include <cmath>

#include "Fisica.h"
#include "Lamparas.h"
#include "State.h"
#include "world_support.h"

using namespace vessel3d;

namespace {
const float kPush = 1 / tickdiff; // 0.06
const float kGravity = G / (tickdiff * tickdiff);
} // namespace

TEST(Craft, StepMovesWrapsAndSlows)
{
    shipdata s;
    s.position = {15.99f, 0.01f, 10};
    s.speed = {1, -1, 2};
    s.nextframe(16, 16);
    EXPECT_FLOAT_EQ(s.position.x, ufmod(15.99f + 1 / tickdiff, 16));
    EXPECT_NEAR(s.position.x, 0.05f, 1e-4);
    EXPECT_NEAR(s.position.y, 16 - 0.05f, 1e-4);
    EXPECT_FLOAT_EQ(s.position.z, 10 + 2 / tickdiff);
    EXPECT_FLOAT_EQ(s.speed.x, 0.99f);
    EXPECT_FLOAT_EQ(s.speed.y, -0.99f);
    EXPECT_FLOAT_EQ(s.speed.z, 2 * 0.975f - kGravity);
    EXPECT_NEAR(kGravity, 0.011736f, 1e-6);

    // A falling craft keeps its vertical speed apart from gravity.
    s.speed = {0, 0, -1};
    s.nextframe(16, 16);
    EXPECT_FLOAT_EQ(s.speed.z, -1 - kGravity);
}

TEST(Craft, SlowEnoughIsStrict)
{
    shipdata s;
    const struct {
        Vec3f v;
        bool slow;
    } cases[] = {
        {{0, 0, 0}, true},       {{0.7f, 0.7f, 0.99f}, true}, {{1, 0, 0}, false},
        {{0, 0, -1}, false},     {{0.6f, 0.8f, 0}, false},    {{0, 0, -0.999f}, true},
    };
    for (const auto& c : cases) {
        s.speed = c.v;
        EXPECT_EQ(s.speedbelowthreshold(), c.slow) << c.v.x << " " << c.v.y << " " << c.v.z;
    }
}

TEST(Thrust, FuelRulesOfSpaceAndArrows)
{
    shipdata s;
    s.game.fuel = 1;
    moverup(s); // spends 2 first: nothing left, no lift
    EXPECT_EQ(s.game.fuel, -1);
    EXPECT_EQ(s.speed.z, 0);

    s = shipdata();
    s.game.fuel = 3;
    moverup(s);
    EXPECT_EQ(s.game.fuel, 1);
    EXPECT_FLOAT_EQ(s.speed.z, kPush);

    s = shipdata();
    s.game.fuel = 1;
    moverade(s); // tests the tank first: pushes, then spends
    EXPECT_EQ(s.game.fuel, 0);
    EXPECT_FLOAT_EQ(s.speed.x, -kPush);

    // An empty tank: every arrow step still spends 1 and pushes nothing.
    for (int k = 0; k < 3; ++k)
        moveratr(s);
    EXPECT_EQ(s.game.fuel, -3);
    EXPECT_FLOAT_EQ(s.speed.x, -kPush);
}

TEST(Thrust, ArrowsPushRelativeToTheCamera)
{
    const float at = 0.5f;
    const struct {
        void (*h)(shipdata&);
        float dx, dy;
    } cases[] = {
        {moverade, -std::cos(at), -std::sin(at)}, // away from the camera
        {moveratr, std::cos(at), std::sin(at)},
        {moverder, -std::sin(at), std::cos(at)},
        {moverizq, std::sin(at), -std::cos(at)},
    };
    for (const auto& c : cases) {
        shipdata s;
        s.camera.at = at;
        s.game.fuel = 10;
        c.h(s);
        EXPECT_NEAR(s.speed.x, c.dx * kPush, 1e-7);
        EXPECT_NEAR(s.speed.y, c.dy * kPush, 1e-7);
        EXPECT_EQ(s.game.fuel, 9);
    }
}

TEST(Bombs, SteerTheShorterWayRoundTheSeam)
{
    shipdata craft;
    const int X = 100;
    const struct {
        float craftX, bombX, dvx;
    } cases[] = {
        {50, 40, kPush},   // ahead, direct way shorter: +
        {95, 5, -kPush},   // ahead but the wrapped way (through 0) is shorter: -
        {5, 95, kPush},    // behind but the wrapped way (through 100) is shorter: +
        {40, 50, -kPush},  // behind, direct: -
        {75, 25, -kPush},  // a tie takes the wrapped way
        {25, 75, kPush},
    };
    for (const auto& c : cases) {
        craft.position = {c.craftX, 50, 0};
        missile m({c.bombX, 50, 0}, {0, 0, 0});
        m.nextframe(craft, X, X);
        EXPECT_NEAR(m.speed.x, c.dvx, 1e-7) << c.craftX << " " << c.bombX;
        EXPECT_NEAR(m.speed.y, -kPush, 1e-7); // equal y: not greater, tie of 0 vs 100: direct
    }
}

TEST(Bombs, StepDriftsAtThreeTenthsAndClimbsToTheCraft)
{
    shipdata craft;
    craft.position = {50, 50, 20};
    missile m({10, 10, 0}, {10, 10, 5});
    m.nextframe(craft, 100, 100);
    EXPECT_FLOAT_EQ(m.position.x, ufmod(10 + 10 * 0.3f / tickdiff, 100));
    EXPECT_FLOAT_EQ(m.position.z, 5 * 0.3f / tickdiff);
    EXPECT_FLOAT_EQ(m.speed.z, (5 + (20 - m.position.z) / tickdiff) * 0.975f);
    EXPECT_FLOAT_EQ(m.speed.x, 10 * 0.99f + kPush);
}

TEST(Bombs, HitAcrossTheSeam)
{
    const int X = 128;
    shipdata craft;
    craft.size.radius = 1;
    const struct {
        float craftX, bombX, dz;
        bool hits;
    } cases[] = {
        {X - 0.2f, 0.3f, 0, true},
        {0.3f, X - 0.2f, 0, true},
        {X - 0.2f, 0.3f, 1.6f, false}, // (1 + 0.65)^2 = 2.7225 < 0.25 + 2.56
        {10, 11.6f, 0, true},
        {10, 11.7f, 0, false},
    };
    for (const auto& c : cases) {
        craft.position = {c.craftX, 5, 3};
        missile m({c.bombX, 5, 3 + c.dz}, {0, 0, 0});
        EXPECT_EQ(m.hit(craft, X, X), c.hits) << c.craftX << " " << c.bombX;
    }
}

TEST(Bombs, DrawnAtTheCopyNearestTheCraft)
{
    shipdata craft;
    craft.position = {127, 1, 0};
    missile m({2, 120, 5}, {0, 0, 0});
    Vec3f p = m.drawn(craft, 128, 128);
    EXPECT_EQ(p.x, 130);
    EXPECT_EQ(p.y, -8);
    craft.position = {60, 60, 0};
    p = m.drawn(craft, 128, 128);
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(p.y, 120);
}

class EndTest : public ::testing::Test {
protected:
    Settings s = smallSettings(16, 16);
    State w = flatWorld(s);
    void SetUp() override
    {
        w.ship.position = {8.5f, 8.5f, 0.5f}; // lowest point 0.5 under the ground
        w.ship.speed = {0, 0, 0};
    }
};

TEST_F(EndTest, SlowContactOnFlatGroundWins)
{
    EXPECT_EQ(w.end(), 1);
    EXPECT_TRUE(w.aterrizo);
}

TEST_F(EndTest, NoGroundUnderTheCraftGoesOn)
{
    w.ship.position.z = 1.0f; // lowest point exactly at the ground: not above it
    EXPECT_EQ(w.end(), 0);
    EXPECT_FALSE(w.aterrizo);
}

TEST_F(EndTest, FastContactLoses)
{
    const Vec3f speeds[] = {{0, 0, -2}, {1, 0, 0}, {0, 0, -1}};
    for (Vec3f v : speeds) {
        w.ship.speed = v;
        EXPECT_EQ(w.end(), -1);
    }
}

TEST_F(EndTest, UnevenGroundLosesFromJustOverOne)
{
    // With radius 1 the disc holds the cells (cx, cy - 1) and (cx, cy):
    // the first one above the craft's lowest point is (8, 7), and the
    // flatness test compares it with (8, 8).
    w.level.map(8, 8) = 1.0f; // differs by exactly 1: flat
    EXPECT_EQ(w.end(), 1);
    w.level.map(8, 8) = 1.01f;
    EXPECT_EQ(w.end(), -1);
}

TEST_F(EndTest, ContactAndFlatnessAcrossTheSeam)
{
    w.ship.position = {0.5f, 0.5f, 0.5f}; // the first cell is (0, -1), that is (0, 15)
    w.level.map(0, 15) = 1.0f;
    EXPECT_EQ(w.end(), 1);
    w.level.map(0, 15) = 1.01f;
    EXPECT_EQ(w.end(), -1);
    EXPECT_EQ(w.level.planar(0, -1, 1), -1);
    EXPECT_EQ(w.level.planar(0, 15, 1), -1);
}

TEST_F(EndTest, ABombHitDecidesBeforeTheGround)
{
    w.missiles.push_back(missile({8.5f, 8.5f, 0.5f}, {0, 0, 0}));
    EXPECT_EQ(w.end(), -1);
    EXPECT_FALSE(w.aterrizo);
}

TEST(World, QenemyBombsOnTheGroundAndBombsStepBeforeTheCraft)
{
    Settings s = smallSettings();
    s.qenemy = 0;
    EXPECT_TRUE(flatWorld(s).missiles.empty());
    s.qenemy = 2;
    State w = flatWorld(s);
    ASSERT_EQ(w.missiles.size(), 2u);
    for (const missile& m : w.missiles) {
        EXPECT_GE(m.position.x, 0);
        EXPECT_LE(m.position.x, 16);
        EXPECT_EQ(m.position.z, 0);
        EXPECT_EQ(m.diameter, 1.3f);
    }
    w.ship.position = {8, 8, 40};
    w.ship.speed = {0, 0, -5};
    shipdata craftBefore = w.ship;
    missile expected = w.missiles[1];
    expected.nextframe(craftBefore, 16, 16); // pulled toward z = 40, not the moved craft
    w.nextframe();
    EXPECT_FLOAT_EQ(w.missiles[1].speed.z, expected.speed.z);
    EXPECT_FLOAT_EQ(w.ship.position.z, 40 - 5 / tickdiff);
}

// A lamp reaches a box only where the box comes within its cone of 15
// degrees (one more for safety, and the box taken as its bounding sphere).
TEST(Lamps, ConeReachesOnlyTheBoxesInIt)
{
    const Lampara down{{0, 0, 10}, {0, 0, -1}};
    const Lampara sideways{{0, 0, 10}, {1, 0, -5}}; // about 11 degrees off the vertical
    const struct {
        const char* name;
        Lampara l;
        float lo[3], hi[3];
        bool reached;
    } cases[] = {
        {"under it", down, {-1, -1, 0}, {1, 1, 1}, true},
        // At 10 below, the cone's edge is 2.68 out (tan 15); 16 degrees: 2.87.
        {"just inside the edge", down, {2.5f, -0.1f, -0.1f}, {2.7f, 0.1f, 0.1f}, true},
        {"just outside the edge", down, {3.2f, -0.1f, -0.1f}, {3.4f, 0.1f, 0.1f}, false},
        {"far to the side", down, {40, 40, 0}, {56, 56, 5}, false},
        {"above it", down, {-1, -1, 12}, {1, 1, 14}, false},
        {"the lamp inside the box", down, {-1, -1, 9}, {1, 1, 11}, true},
        {"a big box reaching the cone", down, {3, -8, -2}, {19, 8, 2}, true},
        {"leaning toward it", sideways, {1.5f, -0.5f, 0}, {2.5f, 0.5f, 1}, true},
        {"leaning away from it", sideways, {-3.5f, -0.5f, 0}, {-2.5f, 0.5f, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lamparaAlcanza(c.l, c.lo, c.hi), c.reached);
    }
}
