/*
 * Checks the heights made from a heightmap, and the mesh built on them, against values worked out
 * by hand. The fixture clears the shared grid around each test, so a test that needs ground lays a
 * flat or a varied one first. Heights are then asked for by grid point, as a blend at a world
 * position or as the highest corner of a cell. A pixel value v becomes the height 4v - 600, and
 * cells are 10 units wide, so the pattern repeats every 1000 units.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Alturas.h"
#include "MallaTerreno.h"
#include "apoyo.h"

namespace {

using Alturas = ConReloj;

// A heightmap with a different value at every pixel: v = (3 i + 7 j) mod 101 + 100.
std::uint8_t variado(int i, int j) { return static_cast<std::uint8_t>((3 * i + 7 * j) % 101 + 100); }

TEST_F(Alturas, NoGridGivesMinus1000)
{
    // The answer for no ground lies below -600, the lowest height a pixel can give, so it cannot
    // be confused with a real one.
    EXPECT_EQ(alturas::interpolada(0, 0), -1000.0f);
    EXPECT_EQ(alturas::esquinaMayor(123, -45), -1000.0f);
}

TEST_F(Alturas, FlatAt150IsGroundZeroEverywhere)
{
    llano();
    for (float x : {-12345.6f, -5.0f, 0.0f, 3.3f, 995.0f, 50000.0f})
        for (float z : {-777.0f, 0.0f, 41.5f}) {
            EXPECT_EQ(alturas::interpolada(x, z), 0.0f);
            EXPECT_EQ(alturas::esquinaMayor(x, z), 0.0f);
        }
}

TEST_F(Alturas, MirroredFourWaysWithTheExtraRowAndColumn)
{
    rejilla(variado);
    for (int i = 0; i < 50; ++i)
        for (int j = 0; j < 50; ++j) {
            // The 50 x 50 quadrant is mirrored about 49.5, so row 3 appears again as row 96. The
            // mirrored reads expect the plain height h even for pad pixels.
            const float h = alturas::alturaDeValor(variado(i, j));
            const bool pad = i >= 28 && i <= 35 && j >= 20 && j <= 27;
            EXPECT_EQ(alturas::punto(i, j), pad ? alturas::alturaDeValor(variado(28, 20)) : h);
            EXPECT_EQ(alturas::punto(i, 99 - j), h);
            EXPECT_EQ(alturas::punto(99 - i, j), h);
            EXPECT_EQ(alturas::punto(99 - i, 99 - j), h);
        }
    // Row 99 mirrors row 0 and row 100 repeats it, which closes the period without a step; columns
    // do the same.
    for (int k = 0; k <= 100; ++k) {
        EXPECT_EQ(alturas::punto(99, k), alturas::punto(0, k));
        EXPECT_EQ(alturas::punto(k, 99), alturas::punto(k, 0));
        EXPECT_EQ(alturas::punto(100, k), alturas::punto(0, k));
        EXPECT_EQ(alturas::punto(k, 100), alturas::punto(k, 0));
    }
}

TEST_F(Alturas, PadTakesTheHeightOfPoint28_20OnlyInItsQuadrant)
{
    rejilla(variado);
    // variado(28, 20) is 224 mod 101 + 100 = 122, so the pad lies at 488 - 600 = -112.
    const float pad = 4.0f * variado(28, 20) - 600.0f;
    for (int i = 28; i <= 35; ++i)
        for (int j = 20; j <= 27; ++j) {
            EXPECT_EQ(alturas::punto(i, j), pad);
            EXPECT_EQ(alturas::punto(99 - i, j), 4.0f * variado(i, j) - 600.0f) << i << "," << j;
            EXPECT_EQ(alturas::punto(i, 99 - j), 4.0f * variado(i, j) - 600.0f) << i << "," << j;
        }
    // World x 280..350, z 200..270.
    EXPECT_EQ(alturas::esquinaMayor(300, 230), pad);
    EXPECT_EQ(alturas::interpolada(300, 230), pad);
}

TEST_F(Alturas, BlendAtAGridPointIsHalfItPlusAQuarterOfEachForwardNeighbour)
{
    rejilla(variado);
    // The heights here are -52, -24 and -40, so the blend below is -26 - 6 - 10 = -42.
    const float g00 = alturas::punto(3, 4), g01 = alturas::punto(3, 5), g10 = alturas::punto(4, 4);
    EXPECT_FLOAT_EQ(alturas::interpolada(30, 40), 0.5f * g00 + 0.25f * g01 + 0.25f * g10);
    // Inside a cell: u = 0.25, w = 0.5.
    const float g11 = alturas::punto(4, 5);
    const float u = 0.25f, w = 0.5f;
    // The weights 1.25, 1.25, 0.75 and 0.75 add up to 4, hence the factor 0.25; with g11 = -12 the
    // result is -33.5.
    EXPECT_FLOAT_EQ(alturas::interpolada(32.5f, 45.0f),
                    0.25f * ((2 - u - w) * g00 + (1 - u + w) * g01 + (1 + u - w) * g10 + (u + w) * g11));
    EXPECT_EQ(alturas::esquinaMayor(32.5f, 45.0f), std::max({g00, g01, g10, g11}));
}

TEST_F(Alturas, NegativeCellsWrapToRow99NotRow95)
{
    rejilla(variado);
    // x = -5 is cell -1: row 99, the same cell as x = 995.
    for (float z : {-5.0f, 0.0f, 37.5f, 512.0f}) {
        EXPECT_EQ(alturas::interpolada(-5, z), alturas::interpolada(995, z)) << z;
        EXPECT_EQ(alturas::interpolada(z, -5), alturas::interpolada(z, 995)) << z;
        EXPECT_EQ(alturas::esquinaMayor(-5, z), alturas::esquinaMayor(995, z)) << z;
    }
    EXPECT_EQ(alturas::envolver(-1), 99);
    EXPECT_EQ(alturas::envolver(-100), 0);
    // In C++ -101 % 100 is -1, so wrapping needs both the remainder and a correction of 100 for
    // negatives.
    EXPECT_EQ(alturas::envolver(-101), 99);
    EXPECT_EQ(alturas::envolver(100), 0);
    // Period 1000 both ways.
    for (float x : {12.0f, 333.3f, 871.0f})
        for (float z : {4.0f, 650.5f}) {
            EXPECT_NEAR(alturas::interpolada(x, z), alturas::interpolada(x + 1000, z), 1e-3f);
            EXPECT_NEAR(alturas::interpolada(x, z), alturas::interpolada(x, z - 1000), 1e-3f);
        }
}

TEST_F(Alturas, PositionsThatAreNotNumbersOrHugeStayInsideTheGrid)
{
    rejilla(variado);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(alturas::interpolada(nan, 0), -1000.0f);
    EXPECT_EQ(alturas::interpolada(0, inf), -1000.0f);
    EXPECT_EQ(alturas::esquinaMayor(-inf, nan), -1000.0f);
    // Far beyond the int range: still a height of the grid.
    const float h = alturas::esquinaMayor(3e30f, -3e30f);
    // The bounds are the heights of pixel values 0 and 255.
    EXPECT_GE(h, -600.0f);
    EXPECT_LE(h, 420.0f);
}

TEST_F(Alturas, ASecondTerrainBuildsNothing)
{
    llano();
    rejilla(variado);
    // The flat grid is still in place; the varied one would give -42 here.
    EXPECT_EQ(alturas::interpolada(30, 40), 0.0f);
}

TEST_F(Alturas, MeshOfOneTileAndItsNormals)
{
    llano();
    const MallaTerreno m = construirMalla();
    ASSERT_EQ(m.posicion.size(), 101u * 101u);
    EXPECT_EQ(m.pos(100, 7).x, 1000.0f);
    EXPECT_EQ(m.pos(7, 100).z, 1000.0f);
    // The texture coordinate grows by 1/128 per grid step, so 64 steps make 0.5 and 32 make 0.25.
    EXPECT_EQ(m.sv(64, 0), 0.5f);
    EXPECT_EQ(m.tv(0, 32), 0.25f);
    for (int l : {0, 50, 99, 100})
        for (int k : {0, 1, 99, 100}) {
            EXPECT_FLOAT_EQ(m.nor(l, k).y, 1.0f);
        }
    // Without this the varied grid would be ignored, and the checks below would run on flat
    // ground.
    alturas::borrar();
    rejilla(variado);
    const MallaTerreno v = construirMalla();
    for (int l = 0; l < 101; ++l)
        for (int k = 0; k < 101; ++k) {
            EXPECT_EQ(v.pos(l, k).y, alturas::punto(l, k));
            EXPECT_NEAR(longitud(v.nor(l, k)), 1.0f, 1e-5f);
            EXPECT_GT(v.nor(l, k).y, 0.0f);
        }
    // The tile's two edges meet when tiles are laid side by side, so their normals must match or
    // the light would show a seam.
    EXPECT_EQ(v.nor(100, 3).x, v.nor(0, 3).x);
}

TEST_F(Alturas, TileChoiceAndRebuildDistance)
{
    // Tiles of 1000: the camera sits in the middle one of three.
    EXPECT_EQ(primerTile(-5.0f), -2);   // tiles from -2000, middle -1000..0
    EXPECT_EQ(primerTile(0.0f), -1);    // from -1000, middle 0..1000
    EXPECT_EQ(primerTile(999.9f), -1);
    EXPECT_EQ(primerTile(1000.0f), 0);
    EXPECT_EQ(primerTile(-999.0f), -2);
    // A negative multiple of 1000 goes with the tile below it: the middle one is -2000..-1000,
    // with the camera on its upper edge.
    EXPECT_EQ(primerTile(-1000.0f), -3);
    EXPECT_EQ(primerTile(std::numeric_limits<float>::quiet_NaN()), -1);
    EXPECT_LT(primerTile(-1e30f), 0);
    EXPECT_TRUE(debeReconstruir(Vector(0, 0, 0), Vector(-1000, -1000, -1000)));
    // The limit is 100 units, inclusive, and the next line shows that a purely vertical move
    // counts too.
    EXPECT_FALSE(debeReconstruir(Vector(99.99f, 0, 0), Vector(0, 0, 0)));
    EXPECT_TRUE(debeReconstruir(Vector(0, 100, 0), Vector(0, 0, 0)));
}

} // namespace
