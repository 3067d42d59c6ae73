// Ground contact over the tiled heightmap, the tile layout and the normals.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "Terrain.h"

namespace {

class GroundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The terrain is given the grid's address, so heights that a test writes afterwards are
        // the ones measured. The grid is declared before the terrain and therefore outlives it.
        grid.assign(82, std::vector<float>(82, 0.0f));
        terrain.SetHeights(&grid);
    }

    HeightGrid grid;
    Terrain terrain;
};

TEST_F(GroundTest, TheStartSquareStraddlesTheSeamAndIsMeasured)
{
    // The ship's sphere at the start: centre (0, y, -2.5), radius 3.2. Its
    // square covers cells -1..0 in x and -2..0 in z: wrapped, 81, 0 and 80, 81, 0.
    grid[81][80] = 20.0f;
    // A second, lower peak inside the square: the highest value must stay 20 whichever cell is
    // visited last.
    grid[0][0] = 12.0f;
    float highest = 0, lowest = 0;
    // The sphere's bottom is at 22 - 3.2 = 18.8, under the peak of 20. At 23.3 it is at 20.1 and
    // clears it, yet the heights are still reported.
    EXPECT_TRUE(terrain.TouchesGround(Vector3(0.0f, 22.0f, -2.5f), 3.2f, highest, lowest));
    EXPECT_FLOAT_EQ(highest, 20.0f);
    EXPECT_FLOAT_EQ(lowest, 0.0f);
    EXPECT_FALSE(terrain.TouchesGround(Vector3(0.0f, 23.3f, -2.5f), 3.2f, highest, lowest));
    EXPECT_FLOAT_EQ(highest, 20.0f);
}

TEST_F(GroundTest, ASquareOverSeveralCellsTakesTheirWholeSpan)
{
    const float s = 300.0f / 82.0f;
    grid[10][10] = 5.0f;
    grid[11][11] = 7.0f;
    grid[12][12] = 9.0f; // outside the square: cells 9..11
    float highest = 0, lowest = 0;
    // The square runs from 9.9 to 11.1 cells on both axes, so it takes in cells 9 to 11. The
    // sphere's bottom is level with the height 7, and that counts as touching.
    EXPECT_TRUE(terrain.TouchesGround(Vector3(10.5f * s, 7.0f + 0.6f * s, 10.5f * s), 0.6f * s, highest, lowest));
    EXPECT_FLOAT_EQ(highest, 7.0f);
    EXPECT_FLOAT_EQ(lowest, 0.0f);
}

TEST_F(GroundTest, RepeatsEveryEightyTwoContactCells)
{
    const float s = 300.0f / 82.0f;
    grid[5][7] = 9.0f;
    float h1 = 0, l1 = 0, h2 = 0, l2 = 0;
    const bool a = terrain.TouchesGround(Vector3(5.5f * s, 9.5f, 7.5f * s), 0.1f, h1, l1);
    // Cell 5 - 246 = -241 wraps to 5, and 7 + 82 = 89 wraps to 7. Neither sphere touches, so the
    // reported height of 9 is what proves that both read the same cell.
    const bool b = terrain.TouchesGround(Vector3((5.5f - 82.0f * 3) * s, 9.5f, (7.5f + 82.0f) * s), 0.1f, h2, l2);
    EXPECT_FALSE(a);
    EXPECT_EQ(a, b);
    EXPECT_FLOAT_EQ(h1, 9.0f);
    EXPECT_FLOAT_EQ(h2, 9.0f);
}

TEST_F(GroundTest, BelowZeroTouchesAndStillMeasures)
{
    grid[1][1] = 3.0f;
    // Starting at -7, which no cell holds, shows that both results are written even though the
    // sphere's bottom, at -0.5, is already below zero.
    float highest = -7, lowest = -7;
    const float s = 300.0f / 82.0f;
    EXPECT_TRUE(terrain.TouchesGround(Vector3(1.5f * s, 0.5f, 1.5f * s), 1.0f, highest, lowest));
    EXPECT_FLOAT_EQ(highest, 3.0f);
    EXPECT_FLOAT_EQ(lowest, 3.0f);
}

TEST_F(GroundTest, HugeAndBrokenCoordinatesAreSafe)
{
    float highest = 0, lowest = 0;
    EXPECT_FALSE(terrain.TouchesGround(Vector3(1e30f, 5.0f, -1e30f), 1.0f, highest, lowest));
    // Coordinates this large do not fit an int, and the square would span a vast number of cells.
    // Being below zero must still count as touching.
    EXPECT_TRUE(terrain.TouchesGround(Vector3(1e30f, -5.0f, 3e38f), 1e37f, highest, lowest));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Comparisons with NaN are false, so a broken coordinate has to end as no contact.
    EXPECT_FALSE(terrain.TouchesGround(Vector3(nan, 5.0f, 0.0f), 1.0f, highest, lowest));
    EXPECT_FALSE(terrain.TouchesGround(Vector3(0.0f, nan, 0.0f), 1.0f, highest, lowest));
}

TEST(TerrainLayout, BlockOriginAndSlots)
{
    Terrain t;
    t.TileFor(150.0f, 150.0f);
    EXPECT_FLOAT_EQ(t.OriginX(), 0.0f);
    EXPECT_FLOAT_EQ(t.OriginZ(), 0.0f);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(t.Slot(i), i);

    // Tiles are 100 wide and the block begins one tile before the point's own. Here -50 lies in
    // tile -1, rounding down and not towards zero, so the block starts at tile -2, and Wrap(-2, 3)
    // = 1.
    t.TileFor(-50.0f, 150.0f);
    EXPECT_FLOAT_EQ(t.OriginX(), -200.0f);
    EXPECT_EQ(t.Slot(0), 1); // first column shows list column 1
    EXPECT_EQ(t.Slot(1), 2);
    EXPECT_EQ(t.Slot(2), 0);

    // World tile (i, k) always shows list 3 * Wrap(k, 3) + Wrap(i, 3).
    t.TileFor(-1250.0f, 730.0f);
    // -1250 / 100 = -12.5 rounds down to -13. The columns are then tiles -14, -13 and -12, which
    // wrap to 1, 2 and 0.
    const int fx = -13, fz = 7;
    EXPECT_FLOAT_EQ(t.OriginX(), (fx - 1) * 100.0f);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(t.Slot(3 * r + c), 3 * Terrain::Wrap(fz - 1 + r, 3) + Terrain::Wrap(fx - 1 + c, 3));

    t.TileFor(3e30f, -3e30f); // far away: no overflow, still a valid layout
    for (int i = 0; i < 9; ++i) {
        EXPECT_GE(t.Slot(i), 0);
        EXPECT_LT(t.Slot(i), 9);
    }
}

TEST(TerrainLayout, WrapIsNonNegative)
{
    // The % operator alone gives -1 here, which could not index a list or a grid.
    EXPECT_EQ(Terrain::Wrap(-1, 3), 2);
    EXPECT_EQ(Terrain::Wrap(-3, 3), 0);
    EXPECT_EQ(Terrain::Wrap(4, 3), 1);
    EXPECT_EQ(Terrain::Wrap(-83, 82), 81);
}

TEST(TerrainNormals, FaceUpOnFlatAndSlopedGround)
{
    const float c = 100.0f / 27.0f;
    // The corners go along z first and then along x, the order that makes the cross product point
    // up; the reverse order would point it down.
    Vector3 n = Terrain::QuadNormal({0, 0, 0}, {0, 0, c}, {c, 0, c}, {c, 0, 0});
    EXPECT_FLOAT_EQ(n.y, 1.0f);
    // Rising towards +x: the normal leans to -x and still points up.
    n = Terrain::QuadNormal({0, 0, 0}, {0, 0, c}, {c, 2, c}, {c, 2, 0});
    // A rise of 2 over 3.70 gives a normal of about (-0.48, 0.88, 0).
    EXPECT_GT(n.y, 0.0f);
    EXPECT_LT(n.x, 0.0f);
    EXPECT_NEAR(n.Length(), 1.0f, 1e-5f);
}

} // namespace
