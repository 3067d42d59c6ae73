#include "HeightMapModel.h"
#include "Image.h"
#include "ViewVolume.h"

#include <FreeImage.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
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

namespace {

// The drawing blocks of maps whose sides are and are not multiples of the
// block: together they hold each triangle of the grid once, every index of a
// block lies in its range and every vertex it names inside its box.
TEST(HeightMap, DrawingBlocksHoldEveryTriangleOnceInsideTheirBoxes) {
    const int sizes[][2] = {{17, 17}, {40, 37}, {33, 2}, {2, 50}};
    for (const auto& size : sizes) {
        const int W = size[0], H = size[1];
        HeightMapModel map;
        ASSERT_TRUE(map.buildFromGrey(ramp(W, H), W, H));
        const MeshBuffer& mesh = *map.meshes[0];
        ASSERT_EQ(mesh.drawIndices.size(), mesh.indices.size()) << W << "x" << H;
        auto cells = [](int n) { return (n - 1 + HeightMapModel::kBlockCells - 1) / HeightMapModel::kBlockCells; };
        EXPECT_EQ(mesh.blocks.size(), static_cast<size_t>(cells(W) * cells(H))) << W << "x" << H;
        std::vector<std::array<std::uint32_t, 3>> source, drawn;
        for (size_t i = 0; i < mesh.indices.size(); i += 3)
            source.push_back({mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});
        std::uint32_t next = 0;
        for (const IndexBlock& b : mesh.blocks) {
            EXPECT_EQ(b.first, next);
            next = b.first + b.count;
            ASSERT_LE(next, mesh.drawIndices.size());
            for (std::uint32_t k = b.first; k < next; ++k) {
                std::uint32_t v = mesh.drawIndices[k];
                ASSERT_GE(v, b.lowest);
                ASSERT_LE(v, b.highest);
                const float* p = mesh.vertices[v].position;
                ASSERT_TRUE(p[0] >= b.lo.x && p[0] <= b.hi.x && p[1] >= b.lo.y && p[1] <= b.hi.y &&
                            p[2] >= b.lo.z && p[2] <= b.hi.z)
                    << W << "x" << H << " vertex " << v;
            }
            for (std::uint32_t k = b.first; k < next; k += 3)
                drawn.push_back({mesh.drawIndices[k], mesh.drawIndices[k + 1], mesh.drawIndices[k + 2]});
        }
        EXPECT_EQ(next, mesh.drawIndices.size());
        std::sort(source.begin(), source.end());
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(source, drawn) << W << "x" << H;
    }
}

// Back faces are left out only where none can show: the eye over the map,
// more than 2 units above the ground within 2 units around it.
TEST(HeightMap, BackFacesHiddenOnlyWellAboveTheGround) {
    HeightMapModel map;
    std::vector<std::uint8_t> grey(32 * 32, 0);
    grey[16 * 32 + 20] = 255; // one peak at row 16, column 20
    ASSERT_TRUE(map.buildFromGrey(grey, 32, 32));
    const float ground = -250, peak = 250;
    const float rowX = map.originX + 16 * map.cellSize, colZ = map.originZ + 20 * map.cellSize;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vec3 eye;
        bool hidden;
    };
    const Case cases[] = {
        {Vec3(0, ground + 2.5f, 0), true},
        {Vec3(0, ground + 1.5f, 0), false},           // the near plane may cut the ground
        {Vec3(0, ground - 5, 0), false},              // under the ground
        {Vec3(rowX, peak + 2.5f, colZ), true},
        {Vec3(rowX + 1.5f, peak + 1.5f, colZ), false}, // the peak within 2 units
        {Vec3(rowX, 100, colZ - 9), false},           // below the flank of the peak
        {Vec3(map.originX - 1, 0, 0), false},         // off the map, the side walls show
        {Vec3(0, 0, map.originZ + 31 * map.cellSize + 1), false},
        {Vec3(nan, 0, 0), false},
        {Vec3(0, nan, 0), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(map.onlyFrontFacesShow(c.eye), c.hidden) << c.eye.x << " " << c.eye.y << " " << c.eye.z;
    HeightMapModel empty;
    EXPECT_FALSE(empty.onlyFrontFacesShow(Vec3(0, 1000, 0)));
}

// A 90-degree square view from (0, 0, 10) down the -z axis, near plane 1,
// far plane 100.
TEST(ViewVolume, BoxesOutsideAnyPlaneAreLeftOut) {
    Matrix4 projection{};
    projection[0] = 1;
    projection[5] = 1;
    projection[10] = -101.0f / 99.0f;
    projection[11] = -1;
    projection[14] = -200.0f / 99.0f;
    Matrix4 modelView = identityMatrix();
    modelView[14] = -10;
    ViewVolume volume(projection, modelView);
    EXPECT_NEAR(volume.eye().x, 0, 1e-5f);
    EXPECT_NEAR(volume.eye().y, 0, 1e-5f);
    EXPECT_NEAR(volume.eye().z, 10, 1e-5f);
    EXPECT_NEAR(volume.distanceSquared(Vec3(3, 4, 10)), 25, 1e-4f);
    struct Case {
        Vec3 lo, hi;
        bool shown;
    };
    const Case cases[] = {
        {Vec3(-1, -1, -1), Vec3(1, 1, 1), true},
        {Vec3(-1, -1, 9.5f), Vec3(1, 1, 11), false},     // between the eye and the near plane
        {Vec3(-1, -1, 8), Vec3(1, 1, 9.5f), true},       // reaches past the near plane
        {Vec3(-1, -1, -95), Vec3(1, 1, -91), false},     // past the far plane
        {Vec3(-1, -1, -91), Vec3(1, 1, -89), true},
        {Vec3(12, -1, -1), Vec3(14, 1, 1), false},       // right of the 45-degree side
        {Vec3(9, -1, -1), Vec3(14, 1, 1), true},
        {Vec3(-1, -30, -10), Vec3(1, -21, -9), false},   // below
        {Vec3(-1, -30, -10), Vec3(1, -19, -9), true},
        {Vec3(-1000, -1000, -50), Vec3(1000, 1000, -40), true}, // wider than the view
    };
    for (const auto& c : cases)
        EXPECT_EQ(volume.mayShow(c.lo, c.hi), c.shown)
            << c.lo.x << "," << c.lo.y << "," << c.lo.z << " .. " << c.hi.x << "," << c.hi.y << "," << c.hi.z;
}

} // namespace
