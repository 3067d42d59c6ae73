#include "HeightMapModel.h"
#include "Image.h"

#include <FreeImage.h>
#include <btBulletCollisionCommon.h>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<std::uint8_t> ramp(int w, int h) {
    std::vector<std::uint8_t> g(static_cast<size_t>(w) * h);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) g[static_cast<size_t>(r) * w + c] = static_cast<std::uint8_t>((r * 7 + c * 3) % 256);
    return g;
}

TEST(HeightMap, A256MapGivesTheFullGrid) {
    HeightMapModel map;
    ASSERT_TRUE(map.buildFromGrey(std::vector<std::uint8_t>(256 * 256, 128), 256, 256));
    ASSERT_EQ(map.meshes.size(), 1u);
    EXPECT_EQ(map.meshes[0]->vertices.size(), 65536u);
    EXPECT_EQ(map.meshes[0]->indices.size(), 390150u);
    EXPECT_EQ(map.meshes[0]->materialIndex, 0);
    EXPECT_FLOAT_EQ(map.originX, -1280);
    EXPECT_FLOAT_EQ(map.originZ, -1280);
    const Vertex& last = map.meshes[0]->vertices.back();
    EXPECT_FLOAT_EQ(last.position[0], 1270);
    EXPECT_FLOAT_EQ(last.position[2], 1270);
    EXPECT_NEAR(last.position[1], 128 / 255.0f * 500 - 250, 1e-4f);
    ASSERT_EQ(map.materials.size(), 1u);
    EXPECT_FLOAT_EQ(map.materials[0]->shininess, 5);
    EXPECT_TRUE(map.materials[0]->useSpecular);
    EXPECT_FALSE(map.materials[0]->useEmission);
}

TEST(HeightMap, LookupTakesTheCeilingCorner) {
    HeightMapModel map;
    auto grey = ramp(8, 8);
    ASSERT_TRUE(map.buildFromGrey(grey, 8, 8));
    auto h = [&](int r, int c) { return grey[static_cast<size_t>(r) * 8 + c] / 255.0f * 500 - 250; };
    // x = originX + 10·k exactly is row k; a little more is row k + 1.
    EXPECT_FLOAT_EQ(map.heightAt(-40 + 30, -40 + 20), h(3, 2));
    EXPECT_FLOAT_EQ(map.heightAt(-40 + 30.01f, -40 + 20), h(4, 2));
    EXPECT_FLOAT_EQ(map.heightAt(-40 + 30, -40 + 20.5f), h(3, 3));
}

TEST(HeightMap, OutsideTheGridGivesZeroAndNoNormal) {
    HeightMapModel map;
    ASSERT_TRUE(map.buildFromGrey(std::vector<std::uint8_t>(16, 255), 4, 4));
    const float outside[][2] = {{-30, 0}, {0, -30.5f}, {10.01f, 0}, {0, 11}, {1000, 1000}};
    for (const auto& p : outside) {
        EXPECT_FLOAT_EQ(map.heightAt(p[0], p[1]), 0) << p[0] << "," << p[1];
        Vec3 n = map.normalAt(p[0], p[1]);
        EXPECT_FLOAT_EQ(length(n), 0);
    }
    EXPECT_FLOAT_EQ(map.heightAt(0, 0), 250);
}

TEST(HeightMap, NormalsUpInsideZeroOnTheBorders) {
    HeightMapModel map;
    ASSERT_TRUE(map.buildFromGrey(std::vector<std::uint8_t>(6 * 6, 100), 6, 6));
    const auto& v = map.meshes[0]->vertices;
    auto normal = [&](int r, int c) {
        const Vertex& x = v[static_cast<size_t>(r) * 6 + c];
        return Vec3(x.normal[0], x.normal[1], x.normal[2]);
    };
    EXPECT_FLOAT_EQ(normal(2, 3).y, 1);
    EXPECT_FLOAT_EQ(normal(0, 2).y, 1); // first row: three triangles
    EXPECT_FLOAT_EQ(length(normal(3, 0)), 0);
    EXPECT_FLOAT_EQ(length(normal(3, 5)), 0);
    EXPECT_FLOAT_EQ(length(normal(5, 3)), 0);
}

TEST(HeightMap, SlopeNormalsLeanAwayFromTheRise) {
    // Heights rise with the row, i.e. along x: normals lean towards -x.
    std::vector<std::uint8_t> grey(10 * 10);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) grey[r * 10 + c] = static_cast<std::uint8_t>(r * 5);
    HeightMapModel map;
    ASSERT_TRUE(map.buildFromGrey(grey, 10, 10));
    Vec3 n = map.normalAt(-50 + 40, -50 + 40);
    EXPECT_LT(n.x, 0);
    EXPECT_GT(n.y, 0);
    EXPECT_NEAR(n.z, 0, 1e-5f);
}

TEST(HeightMap, NonSquareAndOddWidthMaps) {
    // W = 5 columns along z, H = 3 rows along x.
    HeightMapModel map;
    ASSERT_TRUE(map.buildFromGrey(ramp(5, 3), 5, 3));
    EXPECT_EQ(map.meshes[0]->vertices.size(), 15u);
    EXPECT_EQ(map.meshes[0]->indices.size(), 6u * 4 * 2);
    EXPECT_FLOAT_EQ(map.originX, -25); // -W × 5
    EXPECT_FLOAT_EQ(map.originZ, -15); // -H × 5
    const Vertex& last = map.meshes[0]->vertices.back();
    EXPECT_FLOAT_EQ(last.position[0], -25 + 20); // 3 rows
    EXPECT_FLOAT_EQ(last.position[2], -15 + 40); // 5 columns
    for (auto i : map.meshes[0]->indices) EXPECT_LT(i, 15u);
    ASSERT_NE(map.getCollisionShape(), nullptr);
}

TEST(HeightMap, TooSmallMapsAreRejected) {
    const int sizes[][2] = {{1, 1}, {1, 5}, {5, 1}, {0, 0}};
    for (const auto& s : sizes) {
        HeightMapModel map;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(map.buildFromGrey(std::vector<std::uint8_t>(25, 0), s[0], s[1]));
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("smaller than 2x2"), std::string::npos) << out;
        EXPECT_TRUE(map.meshes.empty());
        EXPECT_EQ(map.getCollisionShape(), nullptr);
        EXPECT_FLOAT_EQ(map.heightAt(0, 0), 0);
    }
}

TEST(HeightMap, AMissingFileGivesNoTerrain) {
    HeightMapModel map;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(map.buildTerrain("Data\\NoSuchMap.png"));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("m_pImage null"), std::string::npos);
    EXPECT_TRUE(map.meshes.empty());
    EXPECT_EQ(map.getCollisionShape(), nullptr);
}

TEST(HeightMap, CollisionShapeCoversEveryTriangleAndIsCached) {
    HeightMapModel map;
    ASSERT_TRUE(map.buildFromGrey(ramp(4, 4), 4, 4));
    btCollisionShape* shape = map.getCollisionShape();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape, map.getCollisionShape());
    auto* mesh = static_cast<btBvhTriangleMeshShape*>(shape);
    EXPECT_EQ(static_cast<btTriangleMesh*>(mesh->getMeshInterface())->getNumTriangles(), 18);
}

TEST(HeightMap, PaddedGreyRowsAreReadRowByRow) {
    // A 3-pixel-wide grey PNG: the image library pads its rows to 4 bytes.
    const char* path = "odd_width_map.png";
    FIBITMAP* bitmap = FreeImage_Allocate(3, 2, 8);
    RGBQUAD* palette = FreeImage_GetPalette(bitmap);
    for (int i = 0; i < 256; ++i)
        palette[i].rgbRed = palette[i].rgbGreen = palette[i].rgbBlue = static_cast<BYTE>(i);
    const BYTE rows[2][3] = {{10, 20, 30}, {40, 50, 60}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) FreeImage_GetScanLine(bitmap, r)[c] = rows[r][c];
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, bitmap, path, 0));
    FreeImage_Unload(bitmap);

    testing::internal::CaptureStdout();
    Image image = loadImage(path, ImageGrey8);
    testing::internal::GetCapturedStdout();
    std::remove(path);
    ASSERT_TRUE(image.valid());
    ASSERT_EQ(image.pixels.size(), 6u);
    EXPECT_EQ(std::vector<std::uint8_t>(image.pixels.begin(), image.pixels.end()),
              (std::vector<std::uint8_t>{10, 20, 30, 40, 50, 60}));
}

} // namespace

namespace {

TEST(HeightMap, OversizedMapsAreRefused) {
    HeightMapModel map;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(map.buildFromGrey(std::vector<std::uint8_t>(4, 0), HeightMapModel::kMaxSide + 1, 2));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("larger than 2048x2048"), std::string::npos) << out;
    EXPECT_TRUE(map.meshes.empty());
}

} // namespace
