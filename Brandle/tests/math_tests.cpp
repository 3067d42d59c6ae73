/*
 * Pins down the conventions of the math helpers with rotations whose results are easy to work out
 * by hand. normalize, multiply and rotateVector change their first argument in place, while the
 * other helpers used here return a value. Rotation angles are given in degrees, but angleBetween
 * answers in radians.
 */
#include "MathHelpers.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

void expectVec(Vec3 v, float x, float y, float z, float eps = 1e-5f) {
    EXPECT_NEAR(v.x, x, eps);
    EXPECT_NEAR(v.y, y, eps);
    EXPECT_NEAR(v.z, z, eps);
}

TEST(MathHelpers, NormalizeKeepsZeroAndScalesOthers) {
    Vec3 zero;
    // Dividing by a length of 0 would give NaN, so the zero vector has to come back untouched,
    // checked with a tolerance of 0.
    normalize(zero);
    expectVec(zero, 0, 0, 0, 0);
    Vec3 v(3, 0, 4);
    normalize(v);
    expectVec(v, 0.6f, 0, 0.8f);
}

TEST(MathHelpers, RotationMatrixNormalizesItsAxis) {
    Matrix4 r = rotationMatrix(90, Vec3(0, 0, 2));
    expectVec(transformPoint(r, Vec3(1, 0, 0)), 0, 1, 0);
    // The same rotation as OpenGL's: 90° about x takes y to z.
    expectVec(transformPoint(rotationMatrix(90, Vec3(1, 0, 0)), Vec3(0, 1, 0)), 0, 0, 1);
}

TEST(MathHelpers, MultiplyAppliesTheNewMatrixAfterTheOldOne) {
    // P := Q × P: rotate 90° about z, then scale x by 2.
    Matrix4 p = rotationMatrix(90, Vec3(0, 0, 1));
    Matrix4 q = identityMatrix();
    q[0] = 2;
    multiply(p, q);
    // (0, 1, 0) turns to (-1, 0, 0) and is then stretched to -2; scaling first would leave -1.
    expectVec(transformPoint(p, Vec3(0, 1, 0)), -2, 0, 0);
}

TEST(MathHelpers, RotateVectorUsesTheQuaternionRotation) {
    Vec3 v(0, 0, 1);
    rotateVector(v, Vec3(1, 0, 0), -90);
    expectVec(v, 0, 1, 0);
}

TEST(MathHelpers, QuaternionProductIsHamiltons) {
    Quat i{1, 0, 0, 0}, j{0, 1, 0, 0};
    Quat k = quaternionProduct(i, j);
    EXPECT_FLOAT_EQ(k.z, 1);
    EXPECT_FLOAT_EQ(k.w, 0);
    Quat minusK = quaternionProduct(j, i);
    EXPECT_FLOAT_EQ(minusK.z, -1);
}

TEST(MathHelpers, AngleBetween) {
    EXPECT_NEAR(angleBetween(Vec3(0, 1, 0), Vec3(1, 1, 0)), 3.1415927f / 4, 1e-6f);
    // Parallel vectors whose rounded cosine exceeds 1 still give 0.
    Vec3 a(0.01f, 0.11f, 0.3f);
    ASSERT_GT(dot(a, a * 3.0f) / (length(a) * length(a * 3.0f)), 1.0f); // the case the clamp is for
    EXPECT_FALSE(std::isnan(angleBetween(a, a * 3.0f)));
    EXPECT_NEAR(angleBetween(a, a * 3.0f), 0, 1e-3f);
    // A zero vector has no direction, and the NaN tells the caller so.
    EXPECT_TRUE(std::isnan(angleBetween(Vec3(), Vec3(0, 1, 0))));
}

TEST(MathHelpers, TransformPointIncludesTranslation) {
    Matrix4 m = identityMatrix();
    // Elements 12 to 14 hold the translation, the column-major layout of OpenGL.
    m[12] = 1;
    m[13] = 2;
    m[14] = 3;
    expectVec(transformPoint(m, Vec3(1, 1, 1)), 2, 3, 4);
}

} // namespace
