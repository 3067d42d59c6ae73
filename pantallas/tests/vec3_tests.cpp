// The vector record: cached lengths, arithmetic, and normalising in place.
#include <gtest/gtest.h>

#include <cmath>

#include "Camera.h"
#include "Vec3.h"

TEST(Vec3, ConstructionCachesTheLengths)
{
    const Vec3 v(3.0f, 4.0f, 12.0f);
    EXPECT_FLOAT_EQ(13.0f, v.length);
    // The planar length takes x and y only: sqrt(9 + 16) = 5, while the full length is sqrt(9 + 16
    // + 144) = 13.
    EXPECT_FLOAT_EQ(5.0f, v.planarLength);
    EXPECT_FLOAT_EQ(1.0f / 13.0f, v.inverseLength);
    EXPECT_EQ(1, v.state);
    const Vec3 zero;
    EXPECT_EQ(0.0f, zero.length);
    EXPECT_EQ(0.0f, zero.inverseLength);
    EXPECT_EQ(1, zero.state);
    // Zero given as components divides 1 by 0 and caches infinity, unlike the default vector
    // above, whose inverse is 0. Code that uses inverseLength has to allow for both.
    EXPECT_TRUE(std::isinf(Vec3(0, 0, 0).inverseLength));
}

TEST(Vec3, ArithmeticRefreshesTheCache)
{
    const Vec3 a(1, 2, 3), b(4, -5, 6);
    struct Case { Vec3 got, want; };
    const Case cases[] = {
        {a + b, Vec3(5, -3, 9)},  {a - b, Vec3(-3, 7, -3)}, {a * 2.0f, Vec3(2, 4, 6)},
        {-a, Vec3(-1, -2, -3)},   {a.cross(b), Vec3(27, 6, -13)},
        {Vec3(0, 0, 2).unit(), Vec3(0, 0, 1)},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.want.x, c.got.x);
        EXPECT_FLOAT_EQ(c.want.y, c.got.y);
        EXPECT_FLOAT_EQ(c.want.z, c.got.z);
        // The cached lengths are compared too, since an operator could return the right components
        // with an operand's old length.
        EXPECT_FLOAT_EQ(c.want.length, c.got.length);
        EXPECT_FLOAT_EQ(c.want.planarLength, c.got.planarLength);
        // Results count as freshly built, even that of unit(), which does not carry the normalised
        // state 2.
        EXPECT_EQ(1, c.got.state);
    }
    // 1 * 4 + 2 * (-5) + 3 * 6 = 12.
    EXPECT_FLOAT_EQ(12.0f, a.dot(b));
}

TEST(Vec3, NormaliseActsOnceAndLeavesTheCache)
{
    Vec3 v(0, 3, 4);
    v.normalise();
    EXPECT_EQ(2, v.state);
    EXPECT_FLOAT_EQ(0.6f, v.y);
    EXPECT_FLOAT_EQ(0.8f, v.z);
    EXPECT_FLOAT_EQ(5.0f, v.length); // stale on purpose
    // Writing a component directly changes neither the state nor the cache, so the second call
    // still takes the vector as normalised.
    v.x = 10.0f;
    v.normalise(); // state 2: nothing happens
    EXPECT_FLOAT_EQ(10.0f, v.x);

    Vec3 tiny(1e-9f, 0, 0);
    tiny.normalise();
    // A vector this short is treated as zero rather than stretched to length 1.
    EXPECT_EQ(0.0f, tiny.x);
    Vec3 zero(0, 0, 0);
    zero.normalise(); // the zero vector stays zero, never NaN
    EXPECT_EQ(0.0f, zero.x);
    EXPECT_EQ(0.0f, zero.y);
    EXPECT_EQ(0.0f, zero.z);
}

TEST(Camera, PitchStopsShortOfVerticalAndYawTurnsFreely)
{
    Camera c;
    c.follow(Vec3(1, 2, 3));
    // The target sits one above the followed point: y 2 becomes 3.
    EXPECT_FLOAT_EQ(3.0f, c.target.y);
    EXPECT_NEAR(0.0f, c.lookDirection.x, 1e-6f);
    // The camera starts with a pitch of pi / 16, and its direction has no x part yet.
    EXPECT_NEAR(std::sin(3.14159265f / 16), c.lookDirection.y, 1e-6f);
    EXPECT_FALSE(c.directionStale);

    c.turnPitch(100.0f);
    EXPECT_FLOAT_EQ(kPitchLimit, c.pitch);
    // The limit applies at every turn, so this starts from kPitchLimit, not from the 100 asked for
    // before.
    c.turnPitch(-200.0f);
    EXPECT_FLOAT_EQ(-kPitchLimit, c.pitch);
    EXPECT_TRUE(c.directionStale);

    const float yaw = c.yaw;
    c.turnYaw(50.0f);
    EXPECT_FLOAT_EQ(yaw + 50.0f, c.yaw);
    // Turning only marks the direction stale; follow works it out again, so it has to run before
    // the look-around eye is read.
    c.follow(Vec3(0, 0, 0));
    EXPECT_NEAR(1.0f, c.lookDirection.length, 1e-5f);
    const Vec3 eye = c.lookAroundEye();
    EXPECT_NEAR(1.0f, (eye - c.target).length, 1e-5f);
    // The follow eye lies 20 beyond the target in z, even after the yaw has turned by 50; the 1 is
    // added only for the comparison.
    EXPECT_FLOAT_EQ(21.0f, (c.followEye() - c.target).z + 1.0f);
}
