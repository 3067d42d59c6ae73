/*
 * Checks Vector3d's rotations, angles, cross products and output against values worked out by
 * hand. Turns by M_PI / 2 are compared within 1e-12, since the cosine of that double is not
 * exactly zero.
 */
#include "Vector3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

TEST(Vector3d, RotationsTurnTheRightWay)
{
    Vector3d v(0, 0, -1);
    // A positive quarter turn about y takes -z to -x, the right-handed sense.
    v.rotateY(M_PI / 2);
    EXPECT_NEAR(v.x, -1, 1e-12);
    EXPECT_NEAR(v.y, 0, 1e-12);
    EXPECT_NEAR(v.z, 0, 1e-12);

    Vector3d w(3, 1, 2);
    w.rotateX(0.7);
    EXPECT_EQ(w.x, 3);
    EXPECT_NEAR(w.length(), std::sqrt(14.0), 1e-12);

    Vector3d up(0, 1, 0);
    up.rotateZ(M_PI / 2);
    EXPECT_NEAR(up.x, -1, 1e-12);
}

TEST(Vector3d, AngleInDegrees)
{
    EXPECT_EQ(Vector3d(0, 1, 0).angle(Vector3d(0, 1, 0)), 0);
    EXPECT_NEAR(Vector3d(0, 1, 0).angle(Vector3d(1, 0, 0)), 90, 1e-12);
    EXPECT_NEAR(Vector3d(0, 1, 0).angle(Vector3d(0, -2, 0)), 180, 1e-12);
}

TEST(Vector3d, AngleOfNearlyEqualVectorsIsZeroNotNaN)
{
    // Rounding puts this cosine at 1.0000000000000002: acos would give NaN
    // and a level landing would be judged a crash.
    const Vector3d v(2e-7, 1, 1e-7);
    EXPECT_EQ(v.angle(v), 0);
}

TEST(Vector3d, AngleWithZeroVectorIsDefined)
{
    // A zero vector has no direction; 90 is the fixed answer in place of 0 / 0.
    EXPECT_EQ(Vector3d(0, 1, 0).angle(Vector3d()), 90);
    EXPECT_EQ(Vector3d().angle(Vector3d()), 90);
}

TEST(Vector3d, CrossKeepsFloatPrecisionAndNormalisesSafely)
{
    const Vector3d c = Vector3d(0.1, 0, 0).cross(Vector3d(0, 0.1, 0));
    // The product is rounded to float, so plain double 0.01 would fail here.
    EXPECT_EQ(c.z, static_cast<double>(static_cast<float>(0.1 * 0.1)));
    const Vector3d n = Vector3d(0, 0, 10).unitCross(Vector3d(10, 0, 0));
    EXPECT_EQ(n, Vector3d(0, 1, 0));
    Vector3d zero;
    zero.normalize();
    EXPECT_EQ(zero, Vector3d());
    // Parallel vectors have a zero cross product, which stays zero when normalised.
    EXPECT_EQ(Vector3d(1, 0, 0).unitCross(Vector3d(2, 0, 0)), Vector3d());
}

TEST(Vector3d, StreamsInBraces)
{
    std::ostringstream out;
    out << Vector3d(1, 2.5, -3);
    EXPECT_EQ(out.str(), "{1,2.5,-3}");
}
