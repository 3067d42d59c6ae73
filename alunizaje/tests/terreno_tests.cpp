// The height file reader and the terrain's contact test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Tapa.h"
#include "Terreno.h"
#include "mdl_test_support.h"

namespace {

// A height file: the two counts as written, 92 unused bytes, then `datos`.
std::string hmp(std::int32_t ancho, std::int32_t largo, const std::vector<std::uint8_t>& datos) {
    // Resized to 100 zero bytes first, so the loop only has to fill in bytes 0 to 7 and the data
    // starts at offset 100.
    std::string s(100, '\0');
    for (int k = 0; k < 4; ++k) {
        // The cast to unsigned lets a negative count be written too: -358 goes out as its two's
        // complement bytes. The lowest byte comes first, so 358 (0x166) is written as 66 01 00 00.
        s[k] = static_cast<char>((static_cast<std::uint32_t>(ancho) >> (8 * k)) & 0xFF);
        s[4 + k] = static_cast<char>((static_cast<std::uint32_t>(largo) >> (8 * k)) & 0xFF);
    }
    // The length of `datos` is not compared with the two counts. The tests of refused files need
    // that freedom to write data that is missing or one byte short.
    s.append(datos.begin(), datos.end());
    return s;
}

class TerrenoTest : public ::testing::Test {
protected:
    // Reads a file and places it like the game (y_max 2, one unit a point).
    std::unique_ptr<Terreno> cargar(const std::string& bytes, std::string* salida = nullptr) {
        // The same name is written on each call, so a test that loads in a loop replaces the file
        // of the round before.
        dir.write("mapa.hmp", bytes);
        // Googletest allows one capture of standard output at a time. It is closed right after the
        // constructor, so a test may open its own capture once this method has returned.
        testing::internal::CaptureStdout();
        auto t = std::make_unique<Terreno>(dir.file("mapa.hmp").c_str());
        std::string out = testing::internal::GetCapturedStdout();
        if (salida)
            *salida = out;
        // A refused file leaves nothing to place. The object is still returned, so that tests can
        // ask it about contact. Passing the point count as the size gives the step of one unit.
        if (t->cargado())
            t->precalcularPosiciones(-110, 2, -110, static_cast<float>(t->getPuntosAncho()),
                                     static_cast<float>(t->getPuntosLargo()));
        return t;
    }
    mdltest::ScratchDir dir;
};

TEST_F(TerrenoTest, ReadsATwoByTwoFileXMajor) {
    std::string out;
    // With y_max 2 a height is byte / 128, so the four bytes give 1, 0, 0.5 and about 1.992 for
    // (0,0), (0,1), (1,0) and (1,1).
    auto t = cargar(hmp(2, 2, {128, 0, 64, 255}), &out);
    ASSERT_TRUE(t->cargado());
    EXPECT_EQ(out, "cargando mapa de 2 x 2\n");
    EXPECT_EQ(t->getPuntosAncho(), 2);
    EXPECT_FLOAT_EQ(t->getAlturaPunto(0, 0), 1.0f); // 128 / 256 * 2
    EXPECT_FLOAT_EQ(t->getAlturaPunto(0, 1), 0.0f); // z runs first
    EXPECT_FLOAT_EQ(t->getAlturaPunto(1, 0), 0.5f);
    EXPECT_FLOAT_EQ(t->getAlturaPunto(1, 1), 255.0f / 128.0f);
    // The texture coordinate is the index over the number of points, 1 / 2, not over the number of
    // cells, which would give 1.
    EXPECT_FLOAT_EQ(t->getTexturaX(1, 0), 0.5f);
    EXPECT_FLOAT_EQ(t->getPosicionX(1, 0), -109.0f);
    EXPECT_FLOAT_EQ(t->getPosicionZ(0, 1), -109.0f);
}

TEST_F(TerrenoTest, GameMapSpansTheWorld) {
    auto t = cargar(hmp(358, 358, std::vector<std::uint8_t>(358 * 358, 10)));
    ASSERT_TRUE(t->cargado());
    // The last point is number 357, so the far side lies at -110 + 357 = 247; in the same way z
    // number 100 lies at -110 + 100 = -10.
    EXPECT_FLOAT_EQ(t->getPosicionX(357, 0), 247.0f);
    EXPECT_FLOAT_EQ(t->getPosicionZ(0, 100), -10.0f);
}

// Corners 38 bytes apart (0.297) are flat; 39 (0.305) are not.
TEST_F(TerrenoTest, FlatnessToleranceIsPointThree) {
    // The bytes a, b, c, d are the corners (0,0), (0,1), (1,0), (1,1). The cases put the odd
    // corner in different places, and the last one is level along x but steep along z.
    struct Case {
        std::uint8_t a, b, c, d;
        bool plano;
    } cases[] = {
        {100, 100, 100, 100, true}, {100, 138, 100, 100, true}, {100, 139, 100, 100, false},
        {100, 100, 100, 61, false}, {138, 100, 138, 100, true},  {0, 255, 0, 255, false},
    };
    for (const Case& c : cases) {
        auto t = cargar(hmp(2, 2, {c.a, c.b, c.c, c.d}));
        // Called for what it leaves in isPlano, not for its answer: at y = 100 the point is far
        // above the ground, and flatness must be worked out all the same.
        t->colision(Vector(0.5f, 100.0f, 0.5f));
        EXPECT_EQ(t->isPlano(), c.plano) << int(c.a) << " " << int(c.b) << " " << int(c.c) << " " << int(c.d);
    }
}

TEST_F(TerrenoTest, ContactAtTheLowestCorner) {
    // The corners stand at 1, 1.5, 1.25 and about 1.992. Contact is measured from the lowest, 1,
    // and not from a height interpolated at the middle of the cell. The point is given in grid
    // units counted from the first point, not in the positions that start at -110.
    auto t = cargar(hmp(2, 2, {128, 192, 160, 255}));
    EXPECT_TRUE(t->colision(Vector(0.5f, 1.0f, 0.5f)));
    EXPECT_FLOAT_EQ(t->getAltura(), 0.0f);
    EXPECT_FALSE(t->colision(Vector(0.5f, 1.0001f, 0.5f)));
    // Near 1 a float has steps of about 1.2e-7, so 1.0001 - 1 comes out too rough for
    // EXPECT_FLOAT_EQ and needs a tolerance of its own.
    EXPECT_NEAR(t->getAltura(), 0.0001f, 1e-6f);
    EXPECT_TRUE(t->colision(Vector(0.99f, -3.0f, 0.01f)));
}

TEST_F(TerrenoTest, APointUsesTheCellItIsIn) {
    std::vector<std::uint8_t> b(8 * 8, 0);
    for (int z = 0; z < 8; ++z) {
        // Byte 64 is height 0.5. Cell 5..6 then has four equal corners, while cell 6..7 drops from
        // 0.5 to 0, which is more than the flatness tolerance.
        b[5 * 8 + z] = 64; // x = 5 and x = 6 are high
        b[6 * 8 + z] = 64;
    }
    auto t = cargar(hmp(8, 8, b));
    // Rounding 5.9 to the nearest point would pick cell 6..7 and lose the contact; the index has
    // to be cut down to 5.
    EXPECT_TRUE(t->colision(Vector(5.9f, 0.4f, 3.0f))); // cell 5..6: lowest corner 0.5
    EXPECT_TRUE(t->isPlano());
    EXPECT_FALSE(t->colision(Vector(6.1f, 0.4f, 3.0f))); // cell 6..7: lowest corner 0
    EXPECT_FALSE(t->isPlano());
}

TEST_F(TerrenoTest, PointsOutsideTheGridNeverTouch) {
    auto t = cargar(hmp(4, 4, std::vector<std::uint8_t>(16, 200)));
    // Four points make three cells, so x and z are inside from 0 up to but not including 3. Values
    // such as -0.01 would be cut to cell 0 if converted before the range test, and 1e30 does not
    // fit an int at all. With y at -10, far below the ground at 1.5625, height cannot be the
    // reason for a miss.
    const Vector fuera[] = {{-0.5f, -10, 1}, {1, -10, -0.01f}, {3.0f, -10, 1}, {1, -10, 3.0f},
                            {357, -10, 1},   {-2, -10, -2},     {1e30f, -10, 1}, {1, -10, -1e30f}};
    for (const Vector& p : fuera) {
        EXPECT_FALSE(t->colision(p)) << p.x << " " << p.z;
        // All the bytes are equal, so a true answer here would mean that some cell had been looked
        // up.
        EXPECT_FALSE(t->isPlano());
    }
    // The last cell still counts right up to its far side.
    EXPECT_TRUE(t->colision(Vector(2.99f, -10, 2.99f)));
}

TEST_F(TerrenoTest, BadFilesAreRefusedWithAMessage) {
    // Each case breaks one rule. 65536 * 65536 is 2^32, which becomes 0 in 32 bits, so the size
    // has to be tested without relying on a wrapped product. 8192 * 8192 fits in 32 bits and is
    // refused for its number of points alone. The 10 x 10 file has 99 of its 100 bytes.
    struct Case {
        const char* nombre;
        std::string bytes;
        const char* mensaje;
    } cases[] = {
        {"header cut short", std::string(50, '\0'), "la cabecera esta incompleta"},
        {"no cells", hmp(1, 358, std::vector<std::uint8_t>(358, 1)), "al menos 2 x 2"},
        {"zero", hmp(0, 0, {}), "al menos 2 x 2"},
        {"negative", hmp(-358, 358, {}), "al menos 2 x 2"},
        {"huge", hmp(100000, 100000, {}), "demasiado grande"},
        {"overflowing product", hmp(65536, 65536, {}), "demasiado grande"},
        {"too many points", hmp(8192, 8192, {}), "demasiado grande"},
        {"data cut short", hmp(10, 10, std::vector<std::uint8_t>(99, 7)), "mas corto"},
    };
    for (const Case& c : cases) {
        std::string out;
        auto t = cargar(c.bytes, &out);
        EXPECT_FALSE(t->cargado()) << c.nombre;
        EXPECT_NE(out.find(std::string("mapa no valido en ") + dir.file("mapa.hmp") + ": "), std::string::npos)
            << c.nombre << ": " << out;
        EXPECT_NE(out.find(c.mensaje), std::string::npos) << c.nombre << ": " << out;
        // A refused terrain must answer "no contact" even for a point below the ground near the
        // origin, without reading a grid.
        EXPECT_FALSE(t->colision(Vector(0.5f, -1, 0.5f)));
    }
}

TEST_F(TerrenoTest, MissingFile) {
    testing::internal::CaptureStdout();
    // Built directly, since cargar writes the file before it reads it.
    Terreno t("no/existe.hmp");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "no se cargo el mapa en no/existe.hmp\n");
    EXPECT_FALSE(t.cargado());
    EXPECT_FALSE(t.colision(Vector(1, 1, 1)));
}

TEST_F(TerrenoTest, ReloadingNeedsRoomInTheGrids) {
    // The first load makes room for 16 points. The 2 x 2 file needs 4 and is taken; the 5 x 5 file
    // needs 25 and is refused.
    auto t = cargar(hmp(4, 4, std::vector<std::uint8_t>(16, 5)));
    dir.write("menor.hmp", hmp(2, 2, {1, 2, 3, 4}));
    dir.write("mayor.hmp", hmp(5, 5, std::vector<std::uint8_t>(25, 9)));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(t->resetearMapa(dir.file("menor.hmp").c_str()));
    EXPECT_FALSE(t->resetearMapa(dir.file("mayor.hmp").c_str()));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("tiene mas puntos"), std::string::npos);
    // The refused file must leave the counts of the last good one in force.
    EXPECT_EQ(t->getPuntosAncho(), 2);
    // The height is the plain byte 4, because precalcularPosiciones has not run since the reload;
    // scaled it would be 4 / 128.
    EXPECT_FLOAT_EQ(t->getAlturaPunto(1, 1), 4.0f);
}

TEST(TerrenoAyudas, MaximoGivesTheSmallestAndMinimoTheLargest) {
    EXPECT_EQ(maximo(3, 1, 4, 2), 1.0f);
    EXPECT_EQ(minimo(3, 1, 4, 2), 4.0f);
}

} // namespace

namespace {

TEST_F(TerrenoTest, TwoByTwoIsOneCellOfTwoTriangles) {
    auto t = cargar(hmp(2, 2, {0, 128, 0, 0}));
    t->prepararMalla(-4);
    // (0,0) (1,0) (0,1) and (0,1) (1,0) (1,1); point (x, z) is number x * 2 + z.
    EXPECT_EQ(t->getIndicesMalla(), (std::vector<unsigned int>{0, 2, 1, 1, 2, 3}));
    // Three floats a point, so 3 * number + 1 is a point's height and 3 * number + 0 its x.
    const std::vector<float>& v = t->getVerticesMalla();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_FLOAT_EQ(v[3 * 1 + 1], 1.0f - 4.0f); // (0, 1): byte 128, lifted by -4
    EXPECT_FLOAT_EQ(v[3 * 2 + 0], -109.0f);
}

TEST_F(TerrenoTest, GameMapHasEveryCellOnce) {
    // 358 points a side make 357 cells, each of two triangles with six indices, 764694 in all. The
    // 128164 points are more than 16-bit indices could number.
    auto t = cargar(hmp(358, 358, std::vector<std::uint8_t>(358 * 358, 1)));
    t->prepararMalla(-4);
    EXPECT_EQ(t->getIndicesMalla().size(), 357u * 357u * 6u);
}

} // namespace

namespace {

// The light must shade the ground: every point has a unit normal, up on
// level ground and leaning away from a rise.
TEST_F(TerrenoTest, NormalsPointUpAndLeanAwayFromASlope) {
    // 3 x 3, one unit a point.
    auto llano = cargar(hmp(3, 3, std::vector<std::uint8_t>(9, 40)));
    llano->prepararMalla(0);
    const std::vector<float>& n = llano->getNormalesMalla();
    ASSERT_EQ(n.size(), 27u);
    // All nine points are tested, so those on the edges, with neighbours missing on one or two
    // sides, must also come out straight up.
    for (size_t k = 0; k < 9; ++k) {
        EXPECT_FLOAT_EQ(n[3 * k], 0.0f);
        EXPECT_FLOAT_EQ(n[3 * k + 1], 1.0f);
        EXPECT_FLOAT_EQ(n[3 * k + 2], 0.0f);
    }

    auto rampa = cargar(hmp(3, 3, {0, 0, 0, 128, 128, 128, 255, 255, 255}));
    rampa->prepararMalla(0);
    const std::vector<float>& r = rampa->getNormalesMalla();
    // Number 4 is point (1, 1), 1 * 3 + 1, the one point of the nine with a neighbour on every
    // side.
    const float* centro = &r[3 * 4];
    // Height rises about 1 per unit of x: the normal leans back along -x at
    // about 45 degrees, with no z part.
    EXPECT_LT(centro[0], -0.6f);
    EXPECT_GT(centro[1], 0.6f);
    EXPECT_FLOAT_EQ(centro[2], 0.0f);
    EXPECT_NEAR(centro[0] * centro[0] + centro[1] * centro[1] + centro[2] * centro[2], 1.0f, 1e-5f);
}

} // namespace

namespace {

// The ground that hides the sky: 21 x 21 points one unit apart from
// (-110, -110), all at byte 0 (drawn at -4) but one at byte 128 (-3) at
// (-100, -100).
class TapaTest : public TerrenoTest {
protected:
    // A failed ASSERT here makes googletest pass over the test body, so the tests can use `tapa`
    // without checking it.
    void SetUp() override {
        std::vector<std::uint8_t> datos(21 * 21, 0);
        datos[10 * 21 + 10] = 128;
        terreno = cargar(hmp(21, 21, datos));
        ASSERT_TRUE(terreno->cargado());
        tapa = std::make_unique<Tapa>(*terreno, -4.0f);
    }
    // Declared before `tapa`, and so destroyed after it: the Tapa is built from a reference to
    // this terrain.
    std::unique_ptr<Terreno> terreno;
    std::unique_ptr<Tapa> tapa;
};

TEST_F(TapaTest, EyeMustStandClearOfTheGroundAroundIt) {
    struct Caso {
        const char* que;
        Vector ojo;
        bool sobre;
    };
    // The rise tops out at -3 and the rest lies at -4. The cases fix the clearance needed between
    // 0.15 and 0.25, and the reach within which a rise counts between 1.5 and 3.5 units. A
    // comparison with a NaN is false, so that eye must fail the range test and not slip past it.
    const Caso casos[] = {
        {"high over the rise", Vector(-100, 0, -100), true},
        {"0.15 over the rise", Vector(-100, -2.85f, -100), false},
        {"0.25 over the rise", Vector(-100, -2.75f, -100), true},
        {"beside the rise, low", Vector(-101.5f, -2.9f, -100), false},
        {"3.5 from the rise, low", Vector(-103.5f, -3.5f, -100), true},
        {"under the ground", Vector(-95, -5, -95), false},
        {"near the edge", Vector(-109.5f, 0, -100), false},
        {"off the ground", Vector(-120, 0, -100), false},
        {"not a number", Vector(std::nanf(""), 0, -100), false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(tapa->ojoSobreSuelo(c.ojo), c.sobre) << c.que;
}

TEST_F(TapaTest, HidesOnlyWhatEveryRayReachesBelowTheGround) {
    // The eye is 4 above the lowest ground. A point d below the eye has its ray cross -4 at 4 / d
    // of the way, and that crossing must fall on the grid, which runs from -110 to -90.
    const Vector ojo(-100, 0, -100);
    struct Caso {
        const char* que;
        std::vector<Vector> puntos;
        bool oculto;
    };
    const std::vector<Caso> casos = {
        {"straight down", {Vector(-100, -100, -100)}, true},
        // Down to -4 at x = -100 + 10 * 4 / 44.
        {"steeply down to one side", {Vector(-90, -44, -100)}, true},
        {"above the lowest ground", {Vector(-100, -3.9f, -100)}, false},
        // Down to -4 at x = 60, past the edge at -90.
        {"gently down, past the edge", {Vector(300, -10, -100)}, false},
        {"one corner past the edge", {Vector(-100, -100, -100), Vector(300, -10, -100)}, false},
        {"all corners inside", {Vector(-100, -100, -100), Vector(-90, -44, -100), Vector(-104, -50, -96)}, true},
        {"no points", {}, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(tapa->oculta(ojo, c.puntos.data(), static_cast<int>(c.puntos.size())), c.oculto) << c.que;
    // An eye level with the lowest ground sees nothing come down below it.
    const Vector p(-100, -100, -100);
    EXPECT_FALSE(tapa->oculta(Vector(-100, -4, -100), &p, 1));
}

} // namespace
