// Falling rocks: size, motion step, speed clamp and collisions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Asteroid.h"
#include "GameState.h"

namespace {

class AsteroidTest : public ::testing::Test {
protected:
    // GameState is one shared object that outlives each test, so pause and speed are put back to
    // known values here.
    void SetUp() override
    {
        GameState::GetInstance()->SetPaused(false);
        GameState::GetInstance()->SetSpeed(0.6f);
    }
};

TEST_F(AsteroidTest, RadiusFromTheScale)
{
    // Half the sum of the model's three extents, times about a third: 68.7 x 0.5 x 0.3334 =
    // 11.452. With the scale 0.1 on each axis this is multiplied by 0.3 x 0.3334, which gives
    // 1.1455.
    const float R = (26.0f + 19.4f + 23.3f) * 0.5f * 0.3334f;
    for (float s : {0.10f, 0.15f, 0.19f}) {
        Asteroid a({0, 0, 0}, {0, 0, 0}, {s, s, s});
        EXPECT_FLOAT_EQ(a.GetRadius(), R * 3 * s * 0.3334f);
    }
    EXPECT_NEAR(Asteroid({0, 0, 0}, {0, 0, 0}, {0.1f, 0.1f, 0.1f}).GetRadius(), 1.1455f, 1e-3f);
    EXPECT_NEAR(Asteroid({0, 0, 0}, {0, 0, 0}, {0.19f, 0.19f, 0.19f}).GetRadius(), 2.176f, 1e-3f);
}

TEST_F(AsteroidTest, SixteenMillisecondsAtSpeedPointSixIsNineOfGameTime)
{
    Asteroid a({0, 100, 0}, {8, 0, -8}, {0.1f, 0.1f, 0.1f});
    a.Update(1000); // only records the ticks
    EXPECT_FLOAT_EQ(a.GetPosition().y, 100.0f);
    a.Update(1016);
    // 16 ms x 0.6 is 9.6, but the expected step is a whole 9 thousandths. The fall gains 20 x
    // 0.009 = 0.18 in that step.
    EXPECT_FLOAT_EQ(a.GetVelocity().y, -0.18f);
    EXPECT_FLOAT_EQ(a.GetPosition().x, 8 * 0.009f);
    // The position uses the velocity already updated in this step, and the vertical part counts
    // twice, unlike x above.
    EXPECT_FLOAT_EQ(a.GetPosition().y, 100.0f - 0.18f * 0.009f * 2);
    a.Update(1032);
    EXPECT_FLOAT_EQ(a.GetVelocity().y, -0.36f);
}

TEST_F(AsteroidTest, SpeedClampedToTen)
{
    Asteroid a({0, 100, 0}, {-12, 0, 12}, {0.1f, 0.1f, 0.1f});
    a.Update(1000);
    a.Update(1016);
    // The limit works on each component by itself and keeps its sign: -12 becomes -10 and 12
    // becomes 10.
    EXPECT_FLOAT_EQ(a.GetVelocity().x, -10.0f);
    EXPECT_FLOAT_EQ(a.GetVelocity().z, 10.0f);
}

TEST_F(AsteroidTest, CollideSwapsDirectionsScaledBySquaredSpeeds)
{
    Asteroid slow({0, 50, 0}, {2, 0, 0}, {0.1f, 0.1f, 0.1f});
    Asteroid fast({10, 50, 0}, {0, 0, -4}, {0.1f, 0.1f, 0.1f});
    Asteroid::Collide(slow, fast);
    // Each rock takes the other's velocity times its own squared speed over the other's: -4 x 4/16
    // = -1 for the slow one, 2 x 16/4 = 8 for the fast one.
    EXPECT_FLOAT_EQ(slow.GetVelocity().z, -1.0f);
    EXPECT_FLOAT_EQ(slow.GetVelocity().x, 0.0f);
    EXPECT_FLOAT_EQ(fast.GetVelocity().x, 8.0f);
    // Pushed apart along the new paths: s = 0.6 x 5 = 3, and a drop of 2 x 3 x 1.5.
    EXPECT_FLOAT_EQ(slow.GetPosition().z, -3.0f);
    EXPECT_FLOAT_EQ(slow.GetPosition().y, 50.0f - 9.0f);
    EXPECT_FLOAT_EQ(fast.GetPosition().x, 10.0f + 24.0f);
}

TEST_F(AsteroidTest, CollideWithARockAtRestSwapsPlainly)
{
    Asteroid moving({0, 50, 0}, {3, 0, 0}, {0.1f, 0.1f, 0.1f});
    // A squared speed of zero would be the divisor in that ratio, so the expected result is a
    // plain exchange.
    Asteroid resting({1, 50, 0}, {0, 0, 0}, {0.1f, 0.1f, 0.1f});
    Asteroid::Collide(moving, resting);
    EXPECT_FLOAT_EQ(moving.GetVelocity().x, 0.0f);
    EXPECT_FLOAT_EQ(resting.GetVelocity().x, 3.0f);
    EXPECT_TRUE(std::isfinite(moving.GetPosition().x));
    EXPECT_TRUE(std::isfinite(resting.GetPosition().x));

    // Both at rest and in the same place: zero over zero must not leak NaN into velocity or
    // position.
    Asteroid a({0, 0, 0}, {0, 0, 0}, {0.1f, 0.1f, 0.1f});
    Asteroid b({0, 0, 0}, {0, 0, 0}, {0.1f, 0.1f, 0.1f});
    Asteroid::Collide(a, b);
    EXPECT_TRUE(std::isfinite(a.GetVelocity().x));
    EXPECT_TRUE(std::isfinite(a.GetPosition().y));
}

TEST_F(AsteroidTest, ARockWhoseMotionBrokeLeavesTheRound)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A position that is not a number cannot be recovered, so the rock goes; a broken velocity,
    // tried below, is zeroed and the rock stays.
    Asteroid lost({nan, 100, 0}, {1, 0, 0}, {0.1f, 0.1f, 0.1f});
    lost.Update(1000);
    lost.Update(1016);
    EXPECT_TRUE(lost.IsDestroyed());

    Asteroid stalled({0, 100, 0}, {nan, 0, 0}, {0.1f, 0.1f, 0.1f});
    stalled.Update(1000);
    stalled.Update(1016);
    EXPECT_FALSE(stalled.IsDestroyed());
    EXPECT_FLOAT_EQ(stalled.GetVelocity().x, 0.0f);
    EXPECT_TRUE(std::isfinite(stalled.GetPosition().x));
}

TEST_F(AsteroidTest, CollideKeepsTheSpeedLimit)
{
    Asteroid creeping({0, 50, 0}, {1e-3f, 0, 0}, {0.1f, 0.1f, 0.1f});
    Asteroid fast({1, 50, 0}, {0, 0, 9}, {0.1f, 0.1f, 0.1f});
    Asteroid::Collide(creeping, fast);
    // Unlimited, the ratio would give 0.001 x 81 / 0.000001 = 81000. The push uses the limited
    // speed too: 10 x 3 = 30.
    EXPECT_FLOAT_EQ(fast.GetVelocity().x, 10.0f);
    EXPECT_FLOAT_EQ(fast.GetPosition().x, 1.0f + 30.0f);
}

TEST_F(AsteroidTest, OverlapAndBoundingSphereOffsetOppositeWays)
{
    const float s = 0.1f;
    Asteroid a({10, 10, 10}, {0, 0, 0}, {s, s, s});
    float r = 0;
    Vector3 c;
    a.GetBoundingSphere(r, c);
    // The bounding sphere is shifted down by half the scaled extents, while Overlaps measures from
    // a centre shifted up by the same amounts.
    EXPECT_FLOAT_EQ(c.x, 10 - 1.3f);
    EXPECT_FLOAT_EQ(c.y, 10 - 0.97f);
    const Vector3 up(10 + 1.3f, 10 + 0.97f, 10 + 1.165f);
    EXPECT_TRUE(a.Overlaps(0.0f, up));
    EXPECT_TRUE(a.Overlaps(1.0f, up + Vector3(0, r + 0.99f, 0)));
    EXPECT_FALSE(a.Overlaps(1.0f, up + Vector3(0, r + 1.01f, 0)));
}

TEST_F(AsteroidTest, PausedRockKeepsItsTickMark)
{
    Asteroid a({0, 100, 0}, {0, 0, 0}, {0.1f, 0.1f, 0.1f});
    a.Update(1000);
    GameState::GetInstance()->SetPaused(true);
    // The paused call must still record its ticks. Otherwise the next step would cover 8016 ms
    // instead of 16.
    a.Update(9000);
    GameState::GetInstance()->SetPaused(false);
    a.Update(9016);
    EXPECT_FLOAT_EQ(a.GetVelocity().y, -0.18f);
}

} // namespace
