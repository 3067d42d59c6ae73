#include "HeightMapModel.h"
#include "Image.h"
#include "Material.h"
#include "Model.h"
#include "Texture.h"
#include "ViewVolume.h"

#include <FreeImage.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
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

namespace {

// A 4×4 picture whose rim is fully transparent, clamped to its edge.
std::unique_ptr<Texture> rimmedTexture() {
    auto t = std::make_unique<Texture>("rimmed");
    t->image = std::make_unique<Image>();
    t->image->width = 4;
    t->image->height = 4;
    t->image->layout = PixelLayout::RGBA;
    t->image->pixels.assign(4 * 4 * 4, 200);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            t->image->pixels[(y * 4 + x) * 4 + 3] = (x == 0 || x == 3 || y == 0 || y == 3) ? 0 : 255;
    t->wrap = GL_CLAMP_TO_EDGE;
    return t;
}

// One triangle per row: the texture coordinates (s, t) of its three corners.
std::unique_ptr<MeshBuffer> meshOf(const std::vector<std::array<float, 6>>& triangles) {
    auto mesh = std::make_unique<MeshBuffer>();
    for (const auto& tri : triangles)
        for (int k = 0; k < 3; ++k) {
            Vertex v{};
            v.uv[0] = tri[2 * k];
            v.uv[1] = tri[2 * k + 1];
            mesh->indices.push_back(static_cast<std::uint32_t>(mesh->vertices.size()));
            mesh->vertices.push_back(v);
        }
    return mesh;
}

// Triangles whose coordinates all lie at or beyond one edge of the picture
// sample only its transparent rim: they go after the others, which are
// counted in `shownCount`.
TEST(Model, TrianglesOnTheTransparentRimGoLast) {
    const std::vector<std::array<float, 6>> triangles = {
        {1.0f, 0.2f, 1.5f, 0.5f, 2.0f, 0.8f},    // 0: s ≥ 1, on the rim
        {0.2f, 0.2f, 0.8f, 0.2f, 0.5f, 0.8f},    // 1: inside
        {0.2f, -1.0f, 0.8f, -0.5f, 0.5f, 0.0f},  // 2: t ≤ 0, on the rim
        {0.9f, 0.5f, 1.2f, 0.5f, 1.5f, 0.6f},    // 3: reaches in past s = 1
        {-1.0f, 0.5f, 0.0f, 0.6f, -0.5f, 0.7f},  // 4: s ≤ 0, on the rim
        {0.5f, 0.99f, 0.6f, 1.5f, 0.7f, 1.5f},   // 5: reaches in below t = 1
    };
    auto texture = rimmedTexture();
    auto owned = meshOf(triangles);
    MeshBuffer& mesh = *owned;
    ASSERT_TRUE(Model::orderByTexture(mesh, *texture));
    EXPECT_EQ(mesh.shownCount, 9);
    EXPECT_EQ(mesh.shownTexture, texture.get());
    const std::vector<std::uint32_t> order = {3, 4, 5, 9, 10, 11, 15, 16, 17, 0, 1, 2, 6, 7, 8, 12, 13, 14};
    EXPECT_EQ(mesh.drawIndices, order);
    EXPECT_EQ(mesh.bufferIndices(), order);

    // Under a texture matrix that doubles s, triangle 1 still reaches into
    // the picture; triangles 3 and 5 lie wholly past s = 1.
    texture->matrix[0] = 2;
    auto scaled = meshOf(triangles);
    ASSERT_TRUE(Model::orderByTexture(*scaled, *texture));
    EXPECT_EQ(scaled->shownCount, 3);
    const std::vector<std::uint32_t> scaledOrder = {3, 4, 5, 0, 1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    EXPECT_EQ(scaled->drawIndices, scaledOrder);
}

// Any other texture leaves the mesh as it was.
TEST(Model, OnlyClampedPicturesWithATransparentRimReorder) {
    const std::vector<std::array<float, 6>> triangles = {{1.0f, 0.2f, 1.5f, 0.5f, 2.0f, 0.8f},
                                                         {0.2f, 0.2f, 0.8f, 0.2f, 0.5f, 0.8f}};
    struct Case {
        const char* name;
        void (*spoil)(Texture&);
    };
    const Case cases[] = {
        {"repeats", [](Texture& t) { t.wrap = GL_REPEAT; }},
        {"a rim texel shows", [](Texture& t) { t.image->pixels[(3 * 4 + 2) * 4 + 3] = 1; }},
        {"a corner texel shows", [](Texture& t) { t.image->pixels[3] = 255; }},
        {"projective matrix", [](Texture& t) { t.matrix[3] = 0.5f; }},
        {"grey picture", [](Texture& t) { t.image->layout = PixelLayout::Grey; }},
        {"no picture", [](Texture& t) { t.image.reset(); }},
    };
    for (const Case& c : cases) {
        auto texture = rimmedTexture();
        c.spoil(*texture);
        auto mesh = meshOf(triangles);
        EXPECT_FALSE(Model::orderByTexture(*mesh, *texture)) << c.name;
        EXPECT_TRUE(mesh->drawIndices.empty()) << c.name;
        EXPECT_EQ(mesh->shownCount, -1) << c.name;
    }
}

} // namespace

namespace {

// A model covers what it is drawn over only when every fragment has alpha 1:
// lit, a diffuse alpha of 1 set by each mesh's material and an opaque
// texture where there is a valid one. The sky is drawn behind only such
// models.
TEST(Model, OpaqueOnlyWhenEveryFragmentHasFullAlpha) {
    struct Case {
        const char* name;
        bool lighting, useDiffuse;
        float alpha;
        int material;           // the mesh's material index
        int texture;            // 0 none, 1 opaque, 2 one texel at alpha 254, 3 no picture
        bool opaque;
    };
    const Case cases[] = {
        {"lit, diffuse alpha 1", true, true, 1.0f, 0, 0, true},
        {"with an opaque texture", true, true, 1.0f, 0, 1, true},
        {"with a see-through texel", true, true, 1.0f, 0, 2, false},
        {"with a texture that did not load", true, true, 1.0f, 0, 3, true},
        {"unlit", false, true, 1.0f, 0, 0, false},
        {"no diffuse colour", true, false, 1.0f, 0, 0, false},
        {"diffuse alpha below 1", true, true, 0.99f, 0, 0, false},
        {"no material", true, true, 1.0f, -1, 0, false},
        {"material past the end", true, true, 1.0f, 1, 0, false},
    };
    for (const Case& c : cases) {
        Model model(c.lighting, true);
        auto material = std::make_unique<Material>();
        material->useDiffuse = c.useDiffuse;
        material->diffuse[3] = c.alpha;
        model.materials.push_back(std::move(material));
        auto mesh = std::make_unique<MeshBuffer>();
        mesh->materialIndex = c.material;
        model.meshes.push_back(std::move(mesh));
        if (c.texture != 0) {
            auto t = std::make_unique<Texture>("t");
            if (c.texture != 3) {
                t->image = std::make_unique<Image>();
                t->image->width = t->image->height = 2;
                t->image->layout = PixelLayout::BGRA;
                t->image->pixels.assign(16, 255);
                if (c.texture == 2) t->image->pixels[11] = 254;
            }
            model.textures.push_back(std::move(t));
        }
        EXPECT_EQ(model.opaque(), c.opaque) << c.name;
    }
}

} // namespace
