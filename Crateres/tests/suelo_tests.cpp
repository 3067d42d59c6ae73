// The land's geometry, the contact tests with the landing verdict, and the
// craters.
#include <gtest/gtest.h>

#include <memory>

#include "CollisionController.h"
#include "Constants.h"
#include "Land.h"
#include "Meteor.h"
#include "ModelController.h"
#include "SpaceShip.h"

namespace {

// A flat land of n x n grid points at height 0, cells of 2, its corner at
// the origin.
class SueloLlano : public ::testing::Test {
protected:
    void SetUp() override { crear(20); }
    void crear(int n)
    {
        land = Land();
        land.setAlturas(Alturas(n, std::vector<float>(n, 0.0f)));
        land.setWidth(n);
        land.setHeight(n);
        land.setSquareDistance(2);
        ASSERT_EQ(land.createNormals(), 0);
    }
    static std::unique_ptr<Model> esfera(float r, Point centro = Point())
    {
        auto m = std::make_unique<Model>();
        m->addCollisionShape(ModelController::createCollisionSphere(&centro, r));
        return m;
    }
    Land land;
    CollisionController* cc = CollisionController::getInstance();
};

TEST(Suelo, SinDatosNoHayNormales)
{
    Land vacia;
    EXPECT_EQ(vacia.createNormals(), Constants::ERROR_NO_SE_TIENEN_DATOS_PARA_NORMALES);
    EXPECT_EQ(vacia.actualizeNormals(0, 1, 0, 1), Constants::ERROR_NO_SE_TIENEN_DATOS_PARA_NORMALES);
    Land sinCelda;
    sinCelda.setAlturas(Alturas(3, std::vector<float>(3, 0.0f)));
    sinCelda.setWidth(3);
    sinCelda.setHeight(3);
    EXPECT_EQ(sinCelda.createNormals(), Constants::ERROR_NO_SE_TIENEN_DATOS_PARA_NORMALES);
}

TEST_F(SueloLlano, NormalHaciaAbajoSinNormalizar)
{
    Point n = land.calcularNormal(3, 4);
    EXPECT_FLOAT_EQ(n.getX(), 0.0f);
    EXPECT_FLOAT_EQ(n.getY(), -4.0f);
    EXPECT_FLOAT_EQ(n.getZ(), 0.0f);
    Alturas a = land.getAlturas();
    a[4][4] = 0.5f;
    land.setAlturas(a);
    land.createNormals();
    Point r = land.calcularNormal(3, 4); // rises by 0.5 towards +x
    EXPECT_FLOAT_EQ(r.getX(), 1.0f);
    EXPECT_FLOAT_EQ(r.getY(), -4.0f);
}

TEST_F(SueloLlano, DistanciaAlPlanoPositivaEncima)
{
    Point p(5, 1, 5);
    EXPECT_FLOAT_EQ(land.pointInPlane(&p, 2, 2), 4.0f);
    Point q(5, -0.5f, 5);
    EXPECT_FLOAT_EQ(land.pointInPlane(&q, 2, 2), -2.0f);
}

TEST_F(SueloLlano, ExtremosDeCeldaIncluidos)
{
    // Cell 1 spans x and z 2..4.
    struct Caso {
        float x, z, r;
        bool sobre;
    } casos[] = {
        {3, 3, 0.1f, true},  {4.5f, 3, 0.5f, true}, {4.5f, 3, 0.49f, false},
        {1.5f, 3, 0.5f, true}, {1.5f, 3, 0.49f, false}, {3, 4.5f, 0.5f, true}, {3, 5, 0.5f, false},
    };
    for (const Caso& c : casos) {
        Point p(c.x, 0, c.z);
        EXPECT_EQ(land.sphereOnSquare(&p, c.r, 1, 1), c.sobre) << c.x << " " << c.z << " " << c.r;
    }
}

TEST_F(SueloLlano, BandaDeMasMenosCuatroDecimas)
{
    // A tiny sphere counts as touching within ±0.4 of the scaled distance:
    // 0.1 units above flat ground with cells of 2.
    struct Caso {
        float y;
        int toca;
    } casos[] = {{0.09f, 1}, {0.11f, 0}, {-0.09f, 1}, {-0.5f, 1}, {3.0f, 0}};
    for (const Caso& c : casos) {
        auto m = esfera(0.001f);
        Point pos(7, c.y, 7), vertical(0, 1, 0), n;
        EXPECT_EQ(cc->collide(m->getCollisionShapes()[0], &vertical, &pos, &land, n), c.toca) << c.y;
    }
}

TEST_F(SueloLlano, IndicesRecortadosYReflejados)
{
    int i1, i2, j1, j2;
    Point dentro(21, 0, 3);
    land.indicesCercados(&dentro, i1, i2, j1, j2, 5);
    EXPECT_EQ(i1, 5);
    EXPECT_EQ(i2, 15);
    EXPECT_EQ(j1, 0);
    EXPECT_EQ(j2, 6);
    Point borde(37, 0, 37);
    land.indicesCercados(&borde, i1, i2, j1, j2, 5);
    EXPECT_EQ(i1, 13);
    EXPECT_EQ(i2, 19);
    // Beyond the low corner the indices mirror.
    Point fuera(-9, 0, -9);
    land.indicesCercados(&fuera, i1, i2, j1, j2, 1);
    EXPECT_EQ(i1, 3);
    EXPECT_EQ(i2, 5);
    // Far away: an empty box.
    Point lejos(1e9f, 0, 1e9f);
    land.indicesCercados(&lejos, i1, i2, j1, j2, 5);
    EXPECT_GE(i1, i2);
    EXPECT_GE(j1, j2);
    auto m = esfera(1);
    Point vertical(0, 1, 0), n;
    EXPECT_EQ(cc->collide(m->getCollisionShapes()[0], &vertical, &lejos, &land, n), 0);
}

TEST_F(SueloLlano, VeredictoPorVelocidad)
{
    struct Caso {
        float velocidad;
        int veredicto;
    } casos[] = {{0.0f, 1}, {1.5f, 1}, {1.6f, -1}, {10.0f, -1}};
    for (const Caso& c : casos) {
        auto m = esfera(0.05f);
        Point pos(7, 0.04f, 7), v(0, -c.velocidad, 0), vertical(0, 1, 0);
        EXPECT_EQ(cc->collide(m.get(), &v, &vertical, &pos, &land), c.veredicto) << c.velocidad;
    }
    auto m = esfera(0.05f);
    Point alto(7, 2, 7), v, vertical(0, 1, 0);
    EXPECT_EQ(cc->collide(m.get(), &v, &vertical, &alto, &land), 0);
}

TEST_F(SueloLlano, VeredictoPorPendiente)
{
    // A ramp rising by `subida` per cell towards +x: the measure is
    // 4 + 20 × subida for an upright ship, allowed up to 5; falling slopes
    // all pass, as the measure is not symmetric.
    struct Caso {
        float subida;
        int veredicto;
    } casos[] = {{0.0f, 1}, {0.04f, 1}, {0.06f, -1}, {-0.2f, 1}, {-1.0f, 1}};
    for (const Caso& c : casos) {
        Alturas a(20, std::vector<float>(20));
        for (int i = 0; i < 20; ++i)
            for (int j = 0; j < 20; ++j)
                a[i][j] = c.subida * i;
        land.setAlturas(a);
        land.createNormals();
        auto m = esfera(0.05f);
        // Over the middle of cell (3, 3), just in the ground.
        Point pos(7, 3.5f * c.subida + 0.04f, 7), v, vertical(0, 1, 0);
        EXPECT_EQ(cc->collide(m.get(), &v, &vertical, &pos, &land), c.veredicto) << c.subida;
    }
}

TEST_F(SueloLlano, CuerposContraCuerpos)
{
    // Closer than the later body's radius touches, whatever the earlier's.
    auto grande = esfera(2), chica = esfera(0.5f);
    Point a(0, 0, 0), b(1, 0, 0);
    EXPECT_EQ(cc->collide(chica.get(), grande.get(), &a, &b), 0);
    EXPECT_EQ(cc->collide(grande.get(), chica.get(), &a, &b), 1);
    // A ship's hull alone meets a meteor's sphere: its feet are never
    // compared.
    Model nave;
    Point casco(0, 0.2f, 0), pie(0.17f, -0.015f, 0.17f);
    nave.addCollisionShape(ModelController::createCollisionSphere(&casco, 0.25f));
    nave.addCollisionShape(ModelController::createCollisionSphere(&pie, 0.05f));
    auto meteoro = esfera(0.3f);
    Point enElPie(0.17f, -0.015f, 0.17f), enElCasco(0, 0.3f, 0), origen;
    EXPECT_EQ(cc->collide(meteoro.get(), &nave, &enElPie, &origen), 0);
    EXPECT_EQ(cc->collide(meteoro.get(), &nave, &enElCasco, &origen), 1);
}

TEST_F(SueloLlano, CraterDeUnMeteoroDeRadioUnoAVelocidadTreinta)
{
    Meteor m(1.0f);
    Point pos(20, 0, 20), v(0, -30, 0); // over grid point (10, 10)
    m.setPosicion(&pos);
    m.setVelocidad(&v);
    land.transformByCollision(&m);
    const float D = 16.0f / 15.0f;
    auto h = [&](int i, int j) { return land.h(i, j); };
    EXPECT_FLOAT_EQ(h(10, 10), -D / 2);
    EXPECT_FLOAT_EQ(h(9, 10), 0.0f);
    EXPECT_FLOAT_EQ(h(11, 10), 0.0f);
    EXPECT_FLOAT_EQ(h(10, 9), 0.0f);
    EXPECT_FLOAT_EQ(h(11, 11), 0.0f);
    // The box's low edges rise into a rim.
    EXPECT_FLOAT_EQ(h(8, 10), D / 2);
    EXPECT_FLOAT_EQ(h(10, 8), D / 2);
    EXPECT_FLOAT_EQ(h(8, 8), D / 2);
    // Outside the 4 x 4 box nothing moves.
    EXPECT_FLOAT_EQ(h(12, 10), 0.0f);
    EXPECT_FLOAT_EQ(h(7, 10), 0.0f);
    // The normals follow the new heights.
    Point n = land.getNormals()[9][10];
    EXPECT_FLOAT_EQ(n.getX(), 2 * (-D / 2));
}

TEST_F(SueloLlano, UnCuerpoLentoNoCava)
{
    Meteor m(1.0f);
    Point pos(20, 0, 20), v(0, -10, 0); // 1 × 10 × 20 / 225 < 1
    m.setPosicion(&pos);
    m.setVelocidad(&v);
    Alturas antes = land.getAlturas();
    land.transformByCollision(&m);
    EXPECT_EQ(land.getAlturas(), antes);
}

TEST_F(SueloLlano, CraterEnElBordeQuedaEnLaRejilla)
{
    Meteor m(1.5f);
    Point pos(37.9f, 0, 0.1f), v(0, -500, 0);
    m.setPosicion(&pos);
    m.setVelocidad(&v);
    land.transformByCollision(&m);
    // A box as big as the grid, clipped to it: the middle sinks.
    EXPECT_LT(land.h(9, 9), 0.0f);
}

TEST_F(SueloLlano, SobreLaRejilla)
{
    Point dentro(0, 5, 38), fuera(-0.1f, 0, 5), lejos(5, 0, 38.1f);
    EXPECT_TRUE(land.sobreLaRejilla(&dentro));
    EXPECT_FALSE(land.sobreLaRejilla(&fuera));
    EXPECT_FALSE(land.sobreLaRejilla(&lejos));
}

} // namespace
