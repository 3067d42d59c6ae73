/*
 * Pins down the vector helpers on values worked out by hand: products, squared length, normalising
 * and the two turns. Both turns take degrees and change the vector in place, but their first
 * angles run in opposite senses: 90 tips up forward to -z in giroDosAngulos and back to +z in
 * giroCabeceoAlabeo.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Vector.h"

namespace {

void cerca(const Vector& v, float x, float y, float z)
{
    EXPECT_NEAR(v.x, x, 1e-6f);
    EXPECT_NEAR(v.y, y, 1e-6f);
    EXPECT_NEAR(v.z, z, 1e-6f);
}

TEST(Vector, CrossProductAndSquaredLength)
{
    const Vector c = cruz(Vector(1, 0, 0), Vector(0, 1, 0));
    cerca(c, 0, 0, 1);
    // Order matters: the right-handed rule turns y and -z into -x, and swapped arguments would
    // give +x.
    cerca(cruz(Vector(0, 1, 0), Vector(0, 0, -1)), -1, 0, 0);
    EXPECT_EQ(longitudCuadrada(Vector(10, -10, 0)), 200.0f);
    EXPECT_EQ(longitudCuadrada(Vector(4, 2, 0)), 20.0f);
    EXPECT_EQ(texto(Vector(1.5f, -2, 0)), "(1.5,-2,0)");
}

TEST(Vector, NormalisingZeroGivesZeroNotNaN)
{
    // A length of 0 must not be divided by, or every part would be NaN.
    const Vector n = normalizado(Vector());
    EXPECT_EQ(n.x, 0.0f);
    EXPECT_EQ(n.y, 0.0f);
    EXPECT_EQ(n.z, 0.0f);
    cerca(normalizado(Vector(0, 3, 4)), 0, 0.6f, 0.8f);
}

struct CasoGiro {
    const char* nombre;
    Vector v;
    float a, b;
    Vector esperado;
};

TEST(Vector, TwoAngleTurn)
{
    const CasoGiro casos[] = {
        {"nose down by 90", {0, 0, -1}, 90, 0, {0, -1, 0}},
        {"up tips forward by 90", {0, 1, 0}, 90, 0, {0, 0, -1}},
        {"nose left by 90", {0, 0, -1}, 0, 90, {-1, 0, 0}},
        {"no turn", {0.3f, 0.4f, 0.5f}, 0, 0, {0.3f, 0.4f, 0.5f}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Vector v = c.v;
        // The second angle turns about y: 90 takes the nose from -z to -x.
        giroDosAngulos(v, c.a, c.b);
        cerca(v, c.esperado.x, c.esperado.y, c.esperado.z);
    }
}

TEST(Vector, PitchRollTurnOfUp)
{
    // Up (0, 1, 0) becomes (sin r cos p, cos r cos p, sin p).
    const float pr[][2] = {{0, 0}, {30, 0}, {0, 30}, {20, -45}, {90, 0}, {0, 180}};
    for (const auto& a : pr) {
        Vector up(0, 1, 0);
        giroCabeceoAlabeo(up, a[0], a[1]);
        const double p = a[0] * kGradosARadianes, r = a[1] * kGradosARadianes;
        EXPECT_NEAR(up.x, std::sin(r) * std::cos(p), 1e-6);
        EXPECT_NEAR(up.y, std::cos(r) * std::cos(p), 1e-6);
        EXPECT_NEAR(up.z, std::sin(p), 1e-6);
    }
}

} // namespace
