// The plateau map: bumps, plateaus, the normal deviates, the dump, and
// the terrain mesh built from it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Juego.h"
#include "MallaTerreno.h"
#include "Mapa.h"
#include "Utils.h"
#include "Vector3D.h"
#include "platform.h"

TEST(MapaTest, StartsFlatAtZero)
{
    Mapa m(largoMapa);
    EXPECT_EQ(m.getSize(), 200);
    EXPECT_EQ(m.getZ(0, 0), 0.0f);
    EXPECT_EQ(m.getZ(199, 199), 0.0f);
    m.setZ(3, 4, 1.5f);
    EXPECT_EQ(m.getZ(3, 4), 1.5f);
    EXPECT_EQ(m.getZ(4, 3), 0.0f);
}

TEST(MapaTest, BumpOnTheEdgeStaysInTheMap)
{
    Mapa m(largoMapa);
    // A centre drawn at the side itself (200) reaches only the cells within
    // the radius.
    m.agregarBache(200, 200, 1.0, 7);
    EXPECT_FLOAT_EQ(m.getZ(199, 199), static_cast<float>(2.2 / std::sqrt(2.0f)));
    EXPECT_FLOAT_EQ(m.getZ(194, 199), static_cast<float>(2.2 / std::sqrt(37.0f)));
    EXPECT_EQ(m.getZ(193, 199), 0.0f); // root of 50: outside
    EXPECT_EQ(m.getZ(199, 193), 0.0f);

    Mapa c(largoMapa);
    c.agregarBache(0, 0, -0.5, 7);
    EXPECT_FLOAT_EQ(c.getZ(0, 0), -1.1f); // the centre gets altura * 2.2
    EXPECT_FLOAT_EQ(c.getZ(3, 4), static_cast<float>(-0.5 * 2.2 / 5.0));
    EXPECT_EQ(c.getZ(7, 0), 0.0f);
}

TEST(MapaTest, PlateauCellsHoldTheirMeanExactly)
{
    Mapa m(largoMapa);
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 200; ++y)
            m.setZ(x, y, std::sin(x * 0.37f) + std::cos(y * 0.21f));
    m.aplanarMeseta(100, 50, 7);
    int cells = 0;
    float h = m.getZ(100, 50);
    for (int x = 93; x <= 107; ++x)
        for (int y = 43; y <= 57; ++y) {
            int dx = x - 100, dy = y - 50;
            if (std::sqrt(static_cast<float>(dx * dx + dy * dy)) < 7) {
                EXPECT_EQ(m.getZ(x, y), h);
                ++cells;
            } else {
                EXPECT_EQ(m.getZ(x, y), std::sin(x * 0.37f) + std::cos(y * 0.21f));
            }
        }
    EXPECT_EQ(cells, 145); // integer points with dx^2 + dy^2 < 49
}

TEST(MapaTest, GeneratedMapHasPlateausAndBuildsOnTheLastOne)
{
    platform::seedRandom15(12);
    Mapa m(largoMapa);
    m.generateMap(1);
    EXPECT_EQ(m.getGeneracion(), 1);
    // The most common height is a plateau's: at least the 145 cells of a
    // radius-7 disc (145), unless it is cut by the edge or by a later plateau.
    std::map<float, int> veces;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 200; ++y)
            ++veces[m.getZ(x, y)];
    int mas = 0, grandes = 0;
    for (const auto& v : veces) {
        mas = std::max(mas, v.second);
        grandes += v.second >= 60;
    }
    EXPECT_GE(mas, 100);
    EXPECT_GE(grandes, 6);

    Mapa antes = m;
    m.generateMap(0); // no bumps, only plateaus: most cells keep their height
    int iguales = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 200; ++y)
            iguales += m.getZ(x, y) == antes.getZ(x, y);
    EXPECT_GT(iguales, 40000 - 12 * 700);
    EXPECT_LT(iguales, 40000);
    EXPECT_EQ(m.getGeneracion(), 2);
}

TEST(UtilsTest, NormalDeviatesHaveTheirMeanAndDeviation)
{
    platform::seedRandom15(3);
    Utils u(0.0, 0.85, 100);
    const int n = 20000;
    double suma = 0, cuadrados = 0;
    for (int k = 0; k < n; ++k) {
        double v = u.getRandomDistribucionNormal();
        suma += v;
        cuadrados += v * v;
    }
    double media = suma / n;
    EXPECT_NEAR(media, 0.0, 0.03);
    EXPECT_NEAR(std::sqrt(cuadrados / n - media * media), 0.85, 0.03);
    u.setDistribucionNormalParams(5.0, 0.0);
    EXPECT_DOUBLE_EQ(u.getRandomDistribucionNormal(), 5.0);
}

TEST(MapaTest, DumpFormat)
{
    Mapa m(2);
    m.setZ(0, 1, 1.5f);
    m.setZ(1, 0, -0.25f);
    std::string ruta = testing::TempDir() + "/mapa_chico.txt";
    std::FILE* f = std::fopen(ruta.c_str(), "w");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(m.guardarMapaArchivo(f));
    std::fclose(f);
    std::ifstream in(ruta);
    std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(texto, " MAPA de ALTURAS! \n"
                     "X = 0  Z = 0 Y = 0.000000 \n"
                     "X = 0  Z = 1 Y = 1.500000 \n"
                     "X = 1  Z = 0 Y = -0.250000 \n"
                     "X = 1  Z = 1 Y = 0.000000 \n");
    EXPECT_FALSE(m.guardarMapaArchivo(nullptr));
}

TEST(MapaTest, DumpIsOnDiskBeforeTheFileIsClosed)
{
    // The game keeps "Mapa.txt" open for the whole run: the dump must be
    // complete on disk right after it is written.
    Mapa m(largoMapa);
    std::string ruta = testing::TempDir() + "/Mapa.txt";
    std::FILE* f = std::fopen(ruta.c_str(), "w");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(m.guardarMapaArchivo(f));
    std::ifstream in(ruta);
    int lineas = 0;
    std::string linea, primera, ultima;
    while (std::getline(in, linea)) {
        if (lineas++ == 0)
            primera = linea;
        ultima = linea;
    }
    std::fclose(f);
    EXPECT_EQ(lineas, 40001);
    EXPECT_EQ(primera, " MAPA de ALTURAS! ");
    EXPECT_EQ(ultima, "X = 199  Z = 199 Y = 0.000000 ");
}

TEST(MallaTerrenoTest, StripsVerticesAndTextureCoordinates)
{
    Mapa m(largoMapa);
    m.setZ(5, 7, 3.0f);
    MallaTerreno malla = construirMallaTerreno(m);
    ASSERT_EQ(malla.verticesPorTira, 400);
    ASSERT_EQ(malla.vertices.size(), 199u * 400u);
    // Strip c runs (c, 0), (c + 1, 0), (c, 1), (c + 1, 1), (c, 2), ...
    // with column k, row r at (2(k + 1), h, -2r).
    for (int c : {0, 5, 198})
        for (int v : {0, 1, 2, 3, 14, 15, 398, 399}) {
            const VerticeTerreno& p = malla.vertices[static_cast<std::size_t>(c) * 400 + v];
            int k = c + v % 2, r = v / 2;
            EXPECT_EQ(p.x, 2.0f * (k + 1));
            EXPECT_EQ(p.y, m.getZ(k, r));
            EXPECT_EQ(p.z, -2.0f * r);
            EXPECT_FLOAT_EQ(p.s, p.x / 400.0f);
            EXPECT_FLOAT_EQ(p.t, -p.z / 400.0f);
        }
    // Flat ground faces up; the raised vertex (5, 7) is drawn in strips 4 and 5.
    EXPECT_EQ(malla.vertices[0].ny, 1.0f);
    const VerticeTerreno& alto = malla.vertices[5 * 400 + 14];
    EXPECT_EQ(alto.y, 3.0f);
    EXPECT_LT(alto.ny, 1.0f);
}

TEST(MallaTerrenoTest, NormalsFollowTheStripRule)
{
    Mapa m(largoMapa);
    // A slope along x, h = k: (P2 - P1) x (P3 - P1) with P2 - P1 = (2, 1, 0), P3 - P1 = (0, 0, -2)
    // gives (-2, 4, 0), normalised (-1, 2, 0) / sqrt(5).
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 200; ++y)
            m.setZ(x, y, static_cast<float>(x));
    MallaTerreno malla = construirMallaTerreno(m);
    const float nx = -1.0f / std::sqrt(5.0f), ny = 2.0f / std::sqrt(5.0f);
    for (int v : {0, 1, 2, 3, 4, 5, 6, 7, 399}) {
        EXPECT_NEAR(malla.vertices[v].nx, nx, 1e-6) << v;
        EXPECT_NEAR(malla.vertices[v].ny, ny, 1e-6) << v;
        EXPECT_NEAR(malla.vertices[v].nz, 0.0f, 1e-6) << v;
    }
}

TEST(MallaTerrenoTest, PiecesCoverEveryTriangleOnce)
{
    Mapa m(largoMapa);
    m.setZ(5, 15, 3.0f);
    m.setZ(6, 15, -2.0f);
    MallaTerreno malla = construirMallaTerreno(m);
    ASSERT_EQ(malla.trozos.size(), 199u * 20u);
    for (int c = 0; c < 199; ++c)
        for (int k = 0; k < 20; ++k) {
            const TrozoTerreno& t = malla.trozos[static_cast<std::size_t>(c) * 20 + k];
            // Rows 10k to 10k + 10 (the last piece ends at row 199), the
            // boundary row shared with the next piece.
            EXPECT_EQ(t.primero, c * 400 + 20 * k);
            EXPECT_EQ(t.cuenta, k < 19 ? 22 : 20);
        }
    // The box of strip 5's second piece (rows 10..20): columns 5 and 6.
    const TrozoTerreno& t = malla.trozos[5 * 20 + 1];
    EXPECT_EQ(t.minimo[0], 12.0f);
    EXPECT_EQ(t.maximo[0], 14.0f);
    EXPECT_EQ(t.minimo[1], -2.0f);
    EXPECT_EQ(t.maximo[1], 3.0f);
    EXPECT_EQ(t.minimo[2], -40.0f);
    EXPECT_EQ(t.maximo[2], -20.0f);
}

// Views of a flat map as clip matrices (column-major): x' = sx x + tx,
// y' = y, z' = sz z + tz, w = 1; the view volume is -1..1 on each axis.
struct CasoRecorte {
    const char* nombre;
    float sx, tx, sz, tz;
    std::vector<std::pair<int, int>> rangos;
};

class RecorteTest : public testing::TestWithParam<CasoRecorte> {};

TEST_P(RecorteTest, PiecesInViewAndTheirRanges)
{
    static const MallaTerreno malla = construirMallaTerreno(Mapa(largoMapa));
    const CasoRecorte& c = GetParam();
    const float clip[16] = {c.sx, 0, 0, 0, 0, 1, 0, 0, 0, 0, c.sz, 0, c.tx, 0, c.tz, 1};
    EXPECT_EQ(rangosVisibles(malla, clip), c.rangos);
}

std::vector<std::pair<int, int>> todasLasTiras()
{
    std::vector<std::pair<int, int>> r;
    for (int c = 0; c < 199; ++c)
        r.emplace_back(c * 400, 400);
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RecorteTest,
    testing::Values(
        // The whole map within the volume: every strip in one range.
        CasoRecorte{"All", 0.001f, -0.2f, 0.001f, 0.2f, todasLasTiras()},
        CasoRecorte{"None", 1, 1000, 1, 0, {}},
        // x 9..11 meets strips 3 (x 8..10) and 4 (10..12); z -31..-29 only
        // rows 10..20, the second piece.
        CasoRecorte{"OnePieceOfTwoStrips", 1, -10, 1, 30, {{3 * 400 + 20, 22}, {4 * 400 + 20, 22}}},
        // z -50..0: rows 0..25, three pieces joined into one range a strip.
        CasoRecorte{"NeighboursJoined", 1, -10, 0.04f, 1, {{3 * 400, 62}, {4 * 400, 62}}},
        // x 2..4: strip 0, and strip 1, whose edge x = 4 lies on the side.
        CasoRecorte{"TouchingTheSide", 1, -3, 0.04f, 1, {{0, 62}, {400, 62}}}),
    [](const testing::TestParamInfo<CasoRecorte>& i) { return std::string(i.param.nombre); });

TEST(Vector3DTest, OperationsAndZeroLengths)
{
    Vector3D a(1, 2, 3), b(4, 5, 6);
    a.sumar(b);
    EXPECT_EQ(a.getX(), 5);
    a.restar(b);
    EXPECT_EQ(a.getY(), 2);
    a.multiplicar(2);
    EXPECT_EQ(a.getZ(), 6);
    a.dividir(2);
    EXPECT_EQ(a.getZ(), 3);
    a.dividir(0); // unchanged
    EXPECT_EQ(a.getX(), 1);
    a.negar();
    EXPECT_EQ(a.getY(), -2);
    a.negar();
    Vector3D c;
    a.productoVectorial(b, &c);
    EXPECT_EQ(c.getX(), -3);
    EXPECT_EQ(c.getY(), 6);
    EXPECT_EQ(c.getZ(), -3);
    EXPECT_EQ(a.productoEscalar(b), 32);
    EXPECT_FLOAT_EQ(Vector3D(3, 4, 0).getModulo(), 5);
    EXPECT_FLOAT_EQ(Vector3D(3, 4, 0).getModuloCuadrado(), 25);
    EXPECT_NEAR(Vector3D(1, 0, 0).angulo(Vector3D(0, 2, 0)), 1.5707963, 1e-6);
    EXPECT_EQ(Vector3D(1, 1, 1).angulo(Vector3D(2, 2, 2)), 0.0f); // cosine held at 1

    Vector3D cero;
    cero.normalizar();
    EXPECT_EQ(cero.getX(), 0);
    EXPECT_EQ(cero.angulo(b), 0.0f);
    EXPECT_EQ(b.angulo(cero), 0.0f);

    // (0, 1, 0) * 2 * ((1, 1, 0) . (0, 3, 0)) - (1, 1, 0) = (-1, 5, 0).
    Vector3D s = Vector3D(1, 1, 0).simetrico(Vector3D(0, 3, 0));
    EXPECT_FLOAT_EQ(s.getX(), -1);
    EXPECT_FLOAT_EQ(s.getY(), 5);
    EXPECT_FLOAT_EQ(s.getZ(), 0);
}
