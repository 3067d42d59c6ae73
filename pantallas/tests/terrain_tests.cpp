// Terrain heights from the red channel and the vertex normals.
#include <gtest/gtest.h>

#include "MoonTerrain.h"

namespace {

// Only the red bytes get a value while green and blue stay 0, so a height read from another
// channel would fail the tests that use this picture.
Image uniformPicture(int w, int h, unsigned char red)
{
    Image img;
    img.width = w;
    img.height = h;
    img.pixels.assign(static_cast<size_t>(w) * h * 3, 0);
    for (size_t i = 0; i < img.pixels.size(); i += 3)
        img.pixels[i] = red;
    return img;
}

} // namespace

TEST(MoonTerrain, HeightsComeFromTheRedByte)
{
    Image img = uniformPicture(3, 2, 0);
    img.pixels[0] = 255;      // column 0, row 0
    // Pixel index is row * width + column = 1 * 3 + 1 = 4, and each pixel takes three bytes.
    img.pixels[3 * 4] = 51;   // column 1, row 1
    MoonTerrain t(img, 60.0f);
    EXPECT_FLOAT_EQ(30.0f, t.height(0, 0));
    // 51 / 255 is 0.2, so the height is 60 * (0.2 - 0.5) = -18; a red of 0 gives the lowest
    // height, -30.
    EXPECT_FLOAT_EQ(60.0f * (51.0f / 255.0f - 0.5f), t.height(1, 1));
    EXPECT_FLOAT_EQ(-30.0f, t.height(2, 1));
}

TEST(MoonTerrain, LevelGroundHasUpNormalsSummedOverItsTriangles)
{
    MoonTerrain t(uniformPicture(5, 4, 128), 60.0f);
    // 128 lies just above the middle of the range: 60 * (128 / 255 - 0.5) is about 0.1176, not 0.
    EXPECT_NEAR(0.1176f, t.height(2, 2), 1e-4f);
    struct Expect { int c, r; float y; };
    // On level ground each triangle counted at a vertex adds 1 to y, so the expected y is that
    // count. The normals are sums and must not be scaled to unit length.
    const Expect cases[] = {
        {0, 0, 1}, {4, 0, 1}, {0, 3, 1}, {4, 3, 1},  // corners: one triangle
        {2, 0, 2}, {0, 1, 2}, {4, 2, 2}, {1, 3, 2},  // edges: two
        {1, 1, 4}, {3, 2, 4},                        // inside: four
    };
    for (const Expect& e : cases) {
        const Vec3& n = t.normal(e.c, e.r);
        EXPECT_FLOAT_EQ(0.0f, n.x) << e.c << "," << e.r;
        EXPECT_FLOAT_EQ(e.y, n.y) << e.c << "," << e.r;
        EXPECT_FLOAT_EQ(0.0f, n.z) << e.c << "," << e.r;
    }
}

TEST(MoonTerrain, SlopesTiltTheNormalAwayFromTheRise)
{
    // Heights rise with the column: normals lean towards -x.
    Image img = uniformPicture(5, 5, 0);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            img.pixels[(static_cast<size_t>(r) * 5 + c) * 3] = static_cast<unsigned char>(100 + 10 * c);
    MoonTerrain t(img, 60.0f);
    const Vec3& n = t.normal(2, 2);
    EXPECT_LT(n.x, 0.0f);
    EXPECT_GT(n.y, 0.0f);
    EXPECT_NEAR(0.0f, n.z, 1e-6f);
}

TEST(MoonTerrain, AOnePixelPictureGivesOneVertexWithoutNormal)
{
    MoonTerrain t(uniformPicture(1, 1, 128), 60.0f);
    EXPECT_EQ(1, t.width());
    EXPECT_EQ(1, t.length());
    // One vertex forms no triangle, so nothing is summed and the normal keeps length 0.
    EXPECT_FLOAT_EQ(0.0f, t.normal(0, 0).length);
}
