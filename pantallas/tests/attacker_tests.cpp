// The attacker's circling and firing with a scripted random source, the
// pellet boxes around the craft and the pellets' swept step.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Attacker.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Returns the scripted values in turn, then repeats the last one.
Attacker::RandomSource script(std::vector<int> values)
{
    // The counter is shared, so copies of the returned function advance together through one
    // script.
    auto at = std::make_shared<size_t>(0);
    return [values, at]() {
        // Stops at the last value: {7} gives 7 on each call. The list must not be empty, or size()
        // - 1 would wrap.
        const int v = values[std::min(*at, values.size() - 1)];
        ++*at;
        return v;
    };
}

} // namespace

// One step of 0.01 with 7 drawn each time lifts the elevation by 3 * 0.01 and lowers the azimuth
// by 7 * 0.01 from its start at pi / 2.
TEST(Attacker, CirclesTenUnitsFromItsTarget)
{
    Vec3 target(1, 2, 3);
    Attacker a(target, nullptr, script({7}));
    a.update(0.01f); // e = 7, h = 3
    EXPECT_FLOAT_EQ(0.03f, a.elevation);
    EXPECT_FLOAT_EQ(kPi / 2 - 0.07f, a.azimuth);
    // The unit direction for the two angles, with y up: the sine of the elevation gives the height
    // and its cosine is shared between x and z. Ten times this is the expected offset from the
    // target.
    const Vec3 dir(std::cos(a.elevation) * std::cos(a.azimuth), std::sin(a.elevation),
                   std::cos(a.elevation) * std::sin(a.azimuth));
    EXPECT_NEAR(target.x + 10 * dir.x, a.position.x, 1e-5f);
    EXPECT_NEAR(target.y + 10 * dir.y, a.position.y, 1e-5f);
    EXPECT_NEAR(target.z + 10 * dir.z, a.position.z, 1e-5f);
    EXPECT_NEAR(10.0f, (a.position - target).length, 1e-4f);
}

// Steps of a whole second overshoot both limits, so each update must clamp the elevation and
// reverse its direction. The azimuth has no limit: two steps of 9 radians add up to 18.
TEST(Attacker, ElevationTurnsAtItsLimits)
{
    Vec3 target;
    Attacker a(target, nullptr, script({9}));
    a.update(1.0f); // +4 radians: past the top
    EXPECT_FALSE(a.rising);
    EXPECT_FLOAT_EQ(kElevationTop, a.elevation);
    a.update(1.0f); // -4: past the bottom
    EXPECT_TRUE(a.rising);
    EXPECT_FLOAT_EQ(0.0f, a.elevation);
    EXPECT_FLOAT_EQ(kPi / 2 - 18.0f, a.azimuth); // keeps turning without bound
}

TEST(Attacker, FiresAtTheTargetEveryIntervalAndKeepsFiftyPellets)
{
    Vec3 target(0, 5, 0);
    // With 0 drawn, the angles stay at elevation 0 and azimuth pi / 2, which puts the attacker ten
    // units along +z from the target.
    Attacker a(target, nullptr, script({0})); // no wandering
    a.update(0.05f);
    ASSERT_EQ(1u, a.pellets.size());
    // Valid only until the next update, which adds to the vector and may move its elements.
    const Pellet& first = a.pellets[0];
    EXPECT_FLOAT_EQ(0.05f, first.radius);
    EXPECT_FALSE(first.hit);
    // Fired from the attacker at (0, 5, 10) towards the target.
    EXPECT_NEAR(10.0f, first.position.z, 1e-5f);
    EXPECT_NEAR(-10.0f, first.velocity.z, 1e-5f);
    EXPECT_FLOAT_EQ(0.0f, a.fireTimer);

    // One pellet is already there, so 49 more updates make exactly 50.
    for (int shot = 2; shot <= 50; ++shot)
        a.update(0.05f);
    ASSERT_EQ(50u, a.pellets.size());
    const float oldestZ = a.pellets[0].position.z;
    const float secondZ = a.pellets[1].position.z;
    a.update(0.05f); // the 51st shot drops the oldest
    ASSERT_EQ(50u, a.pellets.size());
    // The old second pellet is now first and has moved one step: 0.05 * 10 * 5 = 2.5 along -z.
    EXPECT_FLOAT_EQ(secondZ - 0.05f * 10 * 5, a.pellets[0].position.z);
    EXPECT_NE(oldestZ - 2.5f, a.pellets[0].position.z);
    // The newest pellet is still at the attacker, so a shot does not move in the update that fires
    // it.
    EXPECT_NEAR(10.0f, a.pellets.back().position.z, 1e-5f);
}

TEST(Attacker, NoGameTimeMovesNothingAndFiresNothing)
{
    Vec3 target;
    Attacker a(target, nullptr, script({8}));
    a.update(0.0f);
    a.update(0.0f);
    EXPECT_TRUE(a.pellets.empty());
    EXPECT_FLOAT_EQ(0.0f, a.elevation);
    // Both angles still have their starting values after two updates of zero length.
    EXPECT_FLOAT_EQ(kPi / 2, a.azimuth);
}

TEST(PelletBoxes, SixPlanesAroundTheCraftForEveryPelletInUse)
{
    Vec3 target(0, 5, 0);
    Attacker a(target, nullptr, script({0}));
    a.update(0.05f);
    a.update(0.05f);
    std::vector<ContactSet> sets;
    // One set for each of the 50 possible pellets; only the two fired here get planes.
    for (int i = 0; i < 50; ++i)
        sets.emplace_back(10);
    a.fillPelletBoxes(sets, Vec3(1, 2, 3));
    EXPECT_EQ(6, sets[0].count());
    EXPECT_EQ(6, sets[1].count());
    EXPECT_EQ(0, sets[2].count());
    // The set points at the pellet inside the vector, so adding or removing pellets can leave that
    // pointer stale.
    EXPECT_EQ(&a.pellets[1], sets[1].body);
    struct Face { float px, py, pz, nx, ny, nz; };
    // The box is centred one unit above the craft, at (1, 3, 3), and reaches 0.7 up and down and
    // 0.5 along x and z.
    const Face want[6] = {
        {1, 3.7f, 3, 0, 1, 0},  {1, 2.3f, 3, 0, -1, 0}, {0.5f, 3, 3, 1, 0, 0},
        {1.5f, 3, 3, -1, 0, 0}, {1, 3, 3.5f, 0, 0, 1},  {1, 3, 2.5f, 0, 0, -1},
    };
    for (int i = 0; i < 6; ++i) {
        const ContactPlane& p = sets[0][i];
        EXPECT_FLOAT_EQ(want[i].px, p.point.x) << i;
        EXPECT_FLOAT_EQ(want[i].py, p.point.y) << i;
        EXPECT_FLOAT_EQ(want[i].pz, p.point.z) << i;
        EXPECT_FLOAT_EQ(want[i].nx, p.normal.x) << i;
        EXPECT_FLOAT_EQ(want[i].ny, p.normal.y) << i;
        EXPECT_FLOAT_EQ(want[i].nz, p.normal.z) << i;
        EXPECT_FLOAT_EQ(1.0f, p.extent);
    }
}

TEST(PelletSweep, APelletEnteringTheBoxHitsAndKeepsCounting)
{
    Vec3 craft(0, 0, 0);
    Attacker a(craft, nullptr, script({0}));
    std::vector<ContactSet> sets;
    sets.emplace_back(10);
    Pellet p;
    // The craft at the origin puts the box centre at (0, 1, 0) and its +z face at 0.5. The step
    // would carry the pellet from 0.9 to 0.4, through that face.
    p.position = Vec3(0, 1, 0.9f); // outside the +z face, inside its cube
    p.velocity = Vec3(0, 0, -10);
    a.pellets.push_back(p);
    a.fillPelletBoxes(sets, craft);
    Pellet& pellet = a.pellets[0];
    EXPECT_EQ(1, Attacker::pelletSweptStep(pellet, sets[0], 0.01f)); // moves 0.5 along -z
    EXPECT_TRUE(pellet.hit);
    EXPECT_NEAR(0.5f, pellet.position.z, 1e-4f); // stopped on the face
    EXPECT_FLOAT_EQ(-10.0f, pellet.velocity.z);  // keeps its velocity

    Pellet far;
    // The same step only takes this one from 8 to 7.5, well short of the face, so it moves the
    // full distance and is not marked.
    far.position = Vec3(0, 1, 8);
    far.velocity = Vec3(0, 0, -10);
    EXPECT_EQ(0, Attacker::pelletSweptStep(far, sets[0], 0.01f));
    EXPECT_FALSE(far.hit);
    EXPECT_NEAR(7.5f, far.position.z, 1e-5f);

    Pellet still = far; // no game time: no division by a zero distance
    EXPECT_EQ(0, Attacker::pelletSweptStep(still, sets[0], 0.0f));
}
