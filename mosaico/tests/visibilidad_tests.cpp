// The view test that decides which blocks of the ground are drawn: its
// planes agree with the projection GL makes from gluLookAt and
// gluPerspective, it keeps every block that shows a point, and it leaves out
// most of the nine tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "Alturas.h"
#include "MallaTerreno.h"
#include "Visibilidad.h"
#include "apoyo.h"

namespace {

const double kAspecto = 1200.0 / 700.0;

Frustum vista(const Vector& ojo, const Vector& centro, const Vector& arriba = Vector(0, 1, 0))
{
    return frustumDe({ojo, centro, arriba}, kCampoVertical, kAspecto, kCerca, kLejos);
}

Caja cubo(const Vector& c, float medio)
{
    return {Vector(c.x - medio, c.y - medio, c.z - medio), Vector(c.x + medio, c.y + medio, c.z + medio)};
}

struct CasoCaja {
    const char* nombre;
    Caja caja;
    bool visible;
};

TEST(Visibilidad, BoxesAgainstTheSixPlanes)
{
    // Eye at the origin looking down -z: half the vertical field is 22.5
    // degrees (tan 0.41421), across it is 0.41421 x 1200 / 700 = 0.71008.
    const Frustum f = vista(Vector(0, 0, 0), Vector(0, 0, -1));
    ASSERT_TRUE(f.valido);
    const CasoCaja casos[] = {
        {"straight ahead", cubo({0, 0, -500}, 1), true},
        {"behind the eye", cubo({0, 0, 10}, 1), false},
        {"around the eye", cubo({0, 0, 0}, 1), true},
        {"past the far plane by 1", {{-1, -1, -1002}, {1, 1, -1001}}, false},
        {"past the far plane by 0.3 (margin)", {{-1, -1, -1000.5f}, {1, 1, -1000.3f}}, true},
        {"just inside the far plane", {{-1, -1, -1000}, {1, 1, -999}}, true},
        {"right of the field", cubo({0.72f * 100 + 2, 0, -100}, 1), false},
        {"touching the right edge", cubo({0.71f * 100 + 0.9f, 0, -100}, 1), true},
        {"left of the field", cubo({-(0.72f * 100 + 2), 0, -100}, 1), false},
        {"above the field", cubo({0, 0.42f * 100 + 2, -100}, 1), false},
        {"below the field", cubo({0, -(0.42f * 100 + 2), -100}, 1), false},
        {"inside the top edge", cubo({0, 0.41f * 100 + 0.9f, -100}, 1), true},
        {"wider than the view", {{-5000, -1, -300}, {5000, 1, -299}}, true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(cajaVisible(f, c.caja), c.visible) << c.nombre;
}

TEST(Visibilidad, AViewWithoutAFrameKeepsEverything)
{
    const float nan = std::nanf("");
    const Frustum sinFrame[] = {
        vista(Vector(0, 0, 0), Vector(0, 10, 0)), // along its own up
        vista(Vector(0, 0, 0), Vector(0, 0, 0)),  // no direction
        vista(Vector(nan, 0, 0), Vector(0, 0, -1)),
    };
    for (const Frustum& f : sinFrame) {
        EXPECT_FALSE(f.valido);
        EXPECT_TRUE(cajaVisible(f, cubo({0, 0, 5000}, 1)));
    }
}

// The projection GL makes, computed here on its own: gluLookAt, then
// gluPerspective. Returns the clip coordinates (x, y, z, w) of p.
std::array<double, 4> clip(const Mirada& m, const Vector& p)
{
    double f[3] = {m.centro.x - m.ojo.x, m.centro.y - m.ojo.y, m.centro.z - m.ojo.z};
    const double lf = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    for (double& v : f)
        v /= lf;
    const double u[3] = {m.arriba.x, m.arriba.y, m.arriba.z};
    double s[3] = {f[1] * u[2] - f[2] * u[1], f[2] * u[0] - f[0] * u[2], f[0] * u[1] - f[1] * u[0]};
    const double ls = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    for (double& v : s)
        v /= ls;
    const double up[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2], s[0] * f[1] - s[1] * f[0]};
    const double d[3] = {p.x - m.ojo.x, p.y - m.ojo.y, p.z - m.ojo.z};
    const double xe = s[0] * d[0] + s[1] * d[1] + s[2] * d[2];
    const double ye = up[0] * d[0] + up[1] * d[1] + up[2] * d[2];
    const double ze = -(f[0] * d[0] + f[1] * d[1] + f[2] * d[2]);
    const double cot = 1.0 / std::tan(kCampoVertical / 2 * 3.14159265358979 / 180);
    const double n = kCerca, l = kLejos;
    return {cot / kAspecto * xe, cot * ye, (l + n) / (n - l) * ze + 2 * l * n / (n - l), -ze};
}

class Piezas : public ConReloj {
protected:
    void SetUp() override
    {
        ConReloj::SetUp();
        rejilla([](int i, int j) { return static_cast<std::uint8_t>(110 + (i * 7 + j * 13) % 80); });
        malla = construirMalla();
        bloques = bloquesDeMalla(malla);
    }
    MallaTerreno malla;
    std::vector<Bloque> bloques;
};

TEST_F(Piezas, BlocksSpan10CellsWithTheirLowestAndHighestPoints)
{
    ASSERT_EQ(bloques.size(), 100u);
    const Bloque& b = bloques[3 * kBloquesPorLado + 7];
    EXPECT_EQ(b.fila0, 30);
    EXPECT_EQ(b.columna0, 70);
    float lo = 1e9f, hi = -1e9f;
    for (int l = 30; l <= 40; ++l)
        for (int k = 70; k <= 80; ++k) {
            lo = std::min(lo, alturas::punto(l, k));
            hi = std::max(hi, alturas::punto(l, k));
        }
    EXPECT_EQ(b.yMin, lo);
    EXPECT_EQ(b.yMax, hi);
    const Caja c = cajaDeBloque(b, -1000, 2000);
    EXPECT_EQ(c.minimo.x, -700.0f);
    EXPECT_EQ(c.maximo.x, -600.0f);
    EXPECT_EQ(c.minimo.z, 2700.0f);
    EXPECT_EQ(c.maximo.z, 2800.0f);
    EXPECT_EQ(c.minimo.y, lo);
    EXPECT_EQ(c.maximo.y, hi);
    EXPECT_EQ(piezasVisibles(-1, -1, bloques, Frustum{}, Vector()).size(), 900u);
}

// Views of the game: the ship camera at the start, the free camera at the
// start, looking down a slope, from high up, turned round.
const Mirada kVistas[] = {
    {{-100, 100, 15}, {-100, 100, 0}, {0, 1, 0}},
    {{-100, 100, 0}, {-100, 100, 1}, {0, 1, 0}},
    {{-100, 100, 0}, {-90, 80, 7}, {0, 1, 0}},
    {{300, 700, 300}, {310, 690, 305}, {0, 1, 0}},
    {{555, 40, -420}, {550, 38, -429}, {0.1f, 1, 0}},
    {{-2500, 150, 3100}, {-2501, 150, 3099}, {0, 1, 0}},
};

TEST_F(Piezas, EveryPointTheViewShowsLiesInAKeptBlock)
{
    for (const Mirada& m : kVistas) {
        SCOPED_TRACE(texto(m.ojo));
        const long long tx = primerTile(m.ojo.x), tz = primerTile(m.ojo.z);
        const auto piezas = piezasVisibles(tx, tz, bloques, frustumDe(m, kCampoVertical, kAspecto, kCerca, kLejos), m.ojo);
        std::vector<bool> kept(900, false);
        for (const Pieza& p : piezas)
            kept[static_cast<size_t>(p.tile) * 100 + p.bloque] = true;
        int vistos = 0;
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b)
                for (int l = 0; l <= kCeldasTile; ++l)
                    for (int k = 0; k <= kCeldasTile; ++k) {
                        Vector p = malla.pos(l, k);
                        p.x += static_cast<float>((tx + a) * kTamTile);
                        p.z += static_cast<float>((tz + b) * kTamTile);
                        const auto c = clip(m, p);
                        if (!(std::fabs(c[0]) <= c[3] && std::fabs(c[1]) <= c[3] && std::fabs(c[2]) <= c[3]))
                            continue;
                        ++vistos;
                        // The point belongs to the blocks around it (one to
                        // four at block borders): one of them is kept.
                        bool enAlguno = false;
                        for (int r : {l / kCeldasBloque, (l - 1) / kCeldasBloque})
                            for (int s : {k / kCeldasBloque, (k - 1) / kCeldasBloque})
                                if (r >= 0 && s >= 0 && r < kBloquesPorLado && s < kBloquesPorLado && l >= 0)
                                    enAlguno = enAlguno || kept[static_cast<size_t>(a * 3 + b) * 100 +
                                                                r * kBloquesPorLado + s];
                        ASSERT_TRUE(enAlguno) << "tile " << a << "," << b << " point " << l << "," << k;
                    }
        EXPECT_GT(vistos, 0);
    }
}

TEST(Visibilidad, DistancesToABox)
{
    const Caja c{{0, -10, 0}, {100, 30, 100}};
    EXPECT_EQ(distanciaCuadrada(c, Vector(50, 0, 50)), 0.0f);
    EXPECT_EQ(distanciaCuadrada(c, Vector(-30, 70, 50)), 30.0f * 30 + 40 * 40);
    EXPECT_EQ(distanciaMaximaCuadrada(c, Vector(50, 0, 50)), 50.0f * 50 + 30 * 30 + 50 * 50);
    EXPECT_EQ(distanciaMaximaCuadrada(c, Vector(-30, 70, 0)), 130.0f * 130 + 80 * 80 + 100 * 100);
}

TEST_F(Piezas, NearestFirstAndTheFogOnlyWhereItReaches)
{
    for (const Mirada& m : kVistas) {
        SCOPED_TRACE(texto(m.ojo));
        const long long tx = primerTile(m.ojo.x), tz = primerTile(m.ojo.z);
        const auto piezas = piezasVisibles(tx, tz, bloques, frustumDe(m, kCampoVertical, kAspecto, kCerca, kLejos), m.ojo);
        float antes = 0.0f;
        for (const Pieza& p : piezas) {
            const Caja c = cajaDeBloque(bloques[p.bloque], static_cast<float>((tx + p.tile / 3) * kTamTile),
                                        static_cast<float>((tz + p.tile % 3) * kTamTile));
            const float d = distanciaCuadrada(c, m.ojo);
            EXPECT_GE(d, antes);
            antes = d;
            // Out of the fog only when every corner is nearer than 900.
            EXPECT_EQ(p.enNiebla, std::sqrt(distanciaMaximaCuadrada(c, m.ojo)) >= kNieblaInicio);
        }
    }
}

TEST_F(Piezas, TheStartViewsDrawAFractionOfTheNineTiles)
{
    // Of 900 blocks, the ship camera and the free camera at the start keep
    // those within 1000 units in their 45 x 71 degree field.
    for (int v : {0, 1}) {
        const Mirada& m = kVistas[v];
        const auto piezas = piezasVisibles(primerTile(m.ojo.x), primerTile(m.ojo.z), bloques,
                                           frustumDe(m, kCampoVertical, kAspecto, kCerca, kLejos), m.ojo);
        EXPECT_GT(piezas.size(), 40u) << v;
        EXPECT_LT(piezas.size(), 130u) << v;
        // Most of them nearer than where the fog starts, some reaching into it.
        const auto sinNiebla = std::count_if(piezas.begin(), piezas.end(), [](const Pieza& p) { return !p.enNiebla; });
        EXPECT_GT(sinNiebla * 2, static_cast<long>(piezas.size())) << v;
        EXPECT_LT(sinNiebla, static_cast<long>(piezas.size())) << v;
    }
}

} // namespace
