#include "CVector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void esperaVector(const CVector& v, float x, float y, float z, float tol = 1e-5f)
{
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

TEST(CVector, EqualityHasAToleranceOfAThousandthExclusive)
{
    EXPECT_TRUE(vec(0.0005f, 0, 0) == vec(0, 0, 0));
    EXPECT_FALSE(vec(0.001f, 0, 0) == vec(0, 0, 0));
    EXPECT_TRUE(vec(0.001f, 0, 0) != vec(0, 0, 0));
    EXPECT_FALSE(vec(1, 2, 3) != vec(1, 2, 3));
}

TEST(CVector, ArithmeticAndProducts)
{
    esperaVector(vec(1, 2, 3) + vec(4, 5, 6), 5, 7, 9);
    esperaVector(vec(1, 2, 3) - vec(4, 5, 6), -3, -3, -3);
    esperaVector(-vec(1, -2, 3), -1, 2, -3);
    EXPECT_FLOAT_EQ(vec(1, 2, 3) * vec(4, 5, 6), 32.0f);
    esperaVector(vec(1, 0, 0).crossProduct(vec(0, 1, 0)), 0, 0, 1);
    CVector fuera;
    vec(0, 1, 0).crossProduct(vec(0, 0, 1), fuera);
    esperaVector(fuera, 1, 0, 0);
    CVector v = vec(1, 2, 3);
    v += vec(1, 1, 1);
    v -= vec(0, 0, 2);
    esperaVector(v, 2, 3, 2);
    v.negate();
    v.scale(2);
    esperaVector(v, -4, -6, -4);
    EXPECT_FLOAT_EQ(vec(3, 4, 0).magnitude(), 5.0f);
}

TEST(CVector, LengtheningByAFloat)
{
    esperaVector(vec(3, 4, 0) + 1.0f, 3.6f, 4.8f, 0);
    esperaVector(vec(3, 4, 0) - 1.0f, 2.4f, 3.2f, 0);
}

// A vector with no length has no direction to lengthen along: it stays as
// it is instead of stopping the game or turning into NaN.
TEST(CVector, LengtheningAZeroVectorKeepsIt)
{
    for (const CVector& v : {vec(0, 0, 0), vec(0.0002f, 0, -0.0003f)}) {
        const CVector mas = v + 2.0f, menos = v - 2.0f;
        for (const CVector& r : {mas, menos}) {
            EXPECT_FALSE(std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.z));
            esperaVector(r, v.x, v.y, v.z, 0.0f);
        }
    }
    CVector cero = vec(0, 0, 0);
    cero.normalize();
    esperaVector(cero, 0, 0, 0, 0.0f);
}

TEST(CVector, RotationAboutAnAxis)
{
    const float t = 0.7f;
    CVector v = vec(1, 0, 0);
    v.rotate(vec(0, 1, 0), t);
    esperaVector(v, std::cos(t), 0, -std::sin(t));
    CVector w = vec(0, 1, 0);
    w.rotate(vec(0, 0, 1), 3.14159265f / 2);
    esperaVector(w, -1, 0, 0);
    // The axis is not normalised: about an axis of length 2 a quarter turn
    // doubles what lies across it and makes four times what lies along it
    // (k + a² (1 - k) with k = cos 90° = 0).
    CVector u = vec(1, 0, 0);
    u.rotate(vec(0, 2, 0), 3.14159265f / 2);
    esperaVector(u, 0, 0, -2);
    CVector a = vec(0, 1, 0);
    a.rotate(vec(0, 2, 0), 3.14159265f / 2);
    esperaVector(a, 0, 4, 0);
}

} // namespace
