// The generated assets as the game reads them: the models import upright
// at their sizes, the level heightmaps are seamless and the ship can land
// where it starts on the first level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <assimp/scene.h>

#include "Model.h"
#include "ResourcePath.h"
#include "Terrain.h"
#include "TextureManager.h"

namespace {

struct Box {
    float lo[3] = {FLT_MAX, FLT_MAX, FLT_MAX};
    float hi[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    float farthest = 0.0f; // from the ship's collision centre (0, 2.8, 0)
};

void Walk(const aiScene* scene, const aiNode* node, aiMatrix4x4 m, Box& box, bool& outward)
{
    m = m * node->mTransformation;
    for (unsigned k = 0; k < node->mNumMeshes; ++k) {
        const aiMesh* mesh = scene->mMeshes[node->mMeshes[k]];
        for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
            const aiVector3D p = m * mesh->mVertices[v];
            const float a[3] = {p.x, p.y, p.z};
            for (int i = 0; i < 3; ++i) {
                box.lo[i] = std::min(box.lo[i], a[i]);
                box.hi[i] = std::max(box.hi[i], a[i]);
            }
            box.farthest = std::max(box.farthest, std::hypot(p.x, p.y - 2.8f, p.z));
        }
        // Counter-clockwise faces seen from outside: the face normal of the
        // winding agrees with Assimp's vertex normals on most faces.
        if (!mesh->mNormals)
            continue;
        int agree = 0, total = 0;
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            const aiFace& face = mesh->mFaces[f];
            if (face.mNumIndices != 3)
                continue;
            const aiVector3D a = mesh->mVertices[face.mIndices[0]];
            const aiVector3D n = (mesh->mVertices[face.mIndices[1]] - a) ^ (mesh->mVertices[face.mIndices[2]] - a);
            const aiVector3D vn = mesh->mNormals[face.mIndices[0]] + mesh->mNormals[face.mIndices[1]] +
                                  mesh->mNormals[face.mIndices[2]];
            ++total;
            agree += (n * vn) > 0 ? 1 : 0;
        }
        if (total > 0 && agree * 10 < total * 9)
            outward = false;
    }
    for (unsigned c = 0; c < node->mNumChildren; ++c)
        Walk(scene, node->mChildren[c], m, box, outward);
}

TEST(Assets, ShipImportsUprightWithItsFeetOnTheGround)
{
    Model ship;
    ASSERT_TRUE(ship.Import("resources\\models\\moonship\\moonship.3ds"));
    Box box;
    bool outward = true;
    Walk(ship.GetScene(), ship.GetScene()->mRootNode, aiMatrix4x4(), box, outward);
    EXPECT_NEAR(box.lo[1], 0.0f, 0.05f);
    EXPECT_LE(box.hi[1], 6.0f);
    // Every vertex inside the collision sphere (radius 3.2 around
    // (0, 2.8, 0)): a rock that touches the drawn ship hits it.
    EXPECT_LE(box.farthest, 3.2f);
    EXPECT_GE(box.hi[0] - box.lo[0], 1.9f);
    EXPECT_NEAR((box.hi[0] + box.lo[0]) * 0.5f, 0.0f, 0.05f);
    EXPECT_NEAR((box.hi[2] + box.lo[2]) * 0.5f, 0.0f, 0.05f);
    EXPECT_TRUE(outward);
    EXPECT_GE(ship.GetScene()->mNumMaterials, 3u);
}

TEST(Assets, AsteroidHasItsExtentAndIsCentred)
{
    Model rock;
    ASSERT_TRUE(rock.Import("resources\\models\\asteroid\\asteroide.3ds"));
    Box box;
    bool outward = true;
    Walk(rock.GetScene(), rock.GetScene()->mRootNode, aiMatrix4x4(), box, outward);
    const float extent[3] = {26.0f, 19.4f, 23.3f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(box.hi[i] - box.lo[i], extent[i], 0.05f) << i;
        EXPECT_NEAR(box.hi[i] + box.lo[i], 0.0f, 0.05f) << i;
    }
    EXPECT_TRUE(outward);
}

// Models that are missing, of another kind or cut short: one line naming
// the file and why, and a model that draws nothing.
TEST(Assets, AModelThatCannotBeReadImportsNothingAndDrawsNothing)
{
    std::ifstream in(ResourcePath("resources\\models\\moonship\\moonship.3ds"), std::ios::binary);
    const std::vector<std::uint8_t> ship((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(ship.size(), 1000u);
    const std::string obj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    const struct {
        std::vector<std::uint8_t> bytes;
        const char* why;
    } cases[] = {
        {{}, "not a 3DS model"},
        {std::vector<std::uint8_t>(obj.begin(), obj.end()), "not a 3DS model"},
        {std::vector<std::uint8_t>(ship.begin(), ship.begin() + 6), ""},
        {std::vector<std::uint8_t>(ship.begin(), ship.begin() + 400), ""},
    };
    for (const auto& c : cases) {
        Model model;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(model.ImportBytes(c.bytes, "cut.3ds"));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.rfind("Model::Import => imposible cargar el modelo cut.3ds: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.why), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_FALSE(model.IsLoaded());
        EXPECT_FALSE(model.Draw(1, 1, 1)); // no scene: returns without touching GL
    }

    Model none;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(none.Import("resources\\models\\none.3ds"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("resources\\models\\none.3ds"), std::string::npos);
    EXPECT_FALSE(none.IsLoaded());
}

class LevelMap : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelMap, SeamlessAndTheStartIsFlat)
{
    const HeightGrid& grid = TextureManager::GetInstance()->LoadHeightmap(GetParam(), 82, 82, 0.05f);
    float top = 0.0f;
    for (int k = 0; k < 82; ++k) {
        EXPECT_FLOAT_EQ(grid[81][k], grid[0][k]) << k;
        EXPECT_FLOAT_EQ(grid[k][81], grid[k][0]) << k;
        for (int j = 0; j < 82; ++j)
            top = std::max(top, grid[k][j]);
    }
    EXPECT_LT(top, 40.0f); // below the ship's start at 50

    // The ship's square where the round starts is a possible landing.
    Terrain terrain;
    terrain.SetHeights(&grid);
    float highest = 0, lowest = 0;
    terrain.TouchesGround(Vector3(0.0f, 0.0f, -2.5f), 3.2f, highest, lowest);
    EXPECT_LE(highest - lowest, 0.5f);

    // At least three separate flat places of 5 x 5 samples or more: the flat
    // windows are grouped by overlap (windows of one pad touch each other).
    std::vector<std::vector<int>> flat(81, std::vector<int>(81, 0)); // 1 flat, 2 counted
    for (int i = 0; i + 5 <= 81; ++i)
        for (int j = 0; j + 5 <= 81; ++j) {
            float lo = FLT_MAX, hi = -FLT_MAX;
            for (int a = 0; a < 5; ++a)
                for (int b = 0; b < 5; ++b) {
                    lo = std::min(lo, grid[i + a][j + b]);
                    hi = std::max(hi, grid[i + a][j + b]);
                }
            flat[i][j] = (hi - lo <= 0.5f) ? 1 : 0;
        }
    int pads = 0, flatWindows = 0;
    for (int i = 0; i < 81; ++i)
        for (int j = 0; j < 81; ++j) {
            flatWindows += flat[i][j] != 0 ? 1 : 0;
            if (flat[i][j] != 1)
                continue;
            ++pads;
            std::vector<std::pair<int, int>> todo{{i, j}};
            flat[i][j] = 2;
            while (!todo.empty()) {
                auto [a, b] = todo.back();
                todo.pop_back();
                for (int da = -4; da <= 4; ++da)
                    for (int db = -4; db <= 4; ++db) {
                        const int x = a + da, y = b + db;
                        if (x >= 0 && y >= 0 && x < 81 && y < 81 && flat[x][y] == 1) {
                            flat[x][y] = 2;
                            todo.push_back({x, y});
                        }
                    }
            }
        }
    EXPECT_GE(pads, 3);
    EXPECT_LT(flatWindows, 77 * 77 / 2); // pads, not a flat plain

    // The low sun (from (10, 20, -100)) reaches every quad as the game draws
    // them: a quad that leans away from it gets no sunlight at all and shows
    // as a dark, flat square, and side by side they make dark strips along
    // the edges of pads and hills.
    const Vector3 sun = Vector3(10.0f, 20.0f, -100.0f).Normalize();
    const float cell = 100.0f / 27.0f;
    int shadowed = 0;
    std::string first;
    for (int a = 0; a < 81; ++a)
        for (int b = 0; b < 81; ++b) {
            const Vector3 n = Terrain::QuadNormal(Vector3(0, grid[b][a], 0), Vector3(0, grid[b][a + 1], cell),
                                                  Vector3(cell, grid[b + 1][a + 1], cell),
                                                  Vector3(cell, grid[b + 1][a], 0));
            if (n.Dot(sun) > 0.01f)
                continue;
            if (shadowed++ == 0)
                first = "row " + std::to_string(a) + ", column " + std::to_string(b);
        }
    EXPECT_EQ(shadowed, 0) << "quads out of the sun, the first at " << first;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelMap,
                         ::testing::Values("resources\\images\\levelImage2.png", "resources\\images\\terreno.png",
                                           "resources\\images\\terrenoFinal1.png"));

} // namespace
