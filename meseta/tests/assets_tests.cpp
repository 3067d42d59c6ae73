// The files the recipe writes into the run folder, as the game reads them.
#include <gtest/gtest.h>

#include <SDL/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "C3DSLoader.h"
#include "GraphicApplication.h"

using namespace TORVESK;

namespace {

const std::string kRun = MESETA_RUN_DIR;

std::string carpetaDeTrabajo()
{
    std::ifstream in(kRun + "/.workdir");
    std::string w;
    std::getline(in, w);
    return kRun + "/" + w;
}

} // namespace

TEST(AssetsTest, WorkingFolderThreeLevelsDown)
{
    std::ifstream in(kRun + "/.workdir");
    std::string w;
    ASSERT_TRUE(std::getline(in, w));
    EXPECT_EQ(w, "juego/bin/release");
}

TEST(AssetsTest, SurfaceTextureIs512Square24Bit)
{
    SDL_Surface* s = IMG_Load((carpetaDeTrabajo() + "/superficielunar.png").c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 512);
    EXPECT_EQ(s->h, 512);
    EXPECT_EQ(s->format->BytesPerPixel, 3);
    SDL_FreeSurface(s);
}

TEST(AssetsTest, CraftModelAsTheGameOpensIt)
{
    // The game opens ../../../models/pondra2/pondra2.3ds from its working folder.
    C3DSLoader l;
    std::string carpeta = carpetaDeTrabajo() + "/../../../models/pondra2";
    ASSERT_EQ(l.Load(carpeta.c_str(), "pondra2.3ds"), 0) << l.GetLastMessage();
    EXPECT_TRUE(l.GetLastMessage().empty()) << l.GetLastMessage();
    ASSERT_EQ(l.GetMeshList().size(), 1u);
    const Mesh& m = l.GetMeshList().begin()->second;
    ASSERT_GT(m.numFaces, 100u);
    EXPECT_EQ(l.GetMaterialList().size(), 3u);
    for (const Face& f : m.pFaces)
        ASSERT_NE(f.pMaterial, nullptr);
    // The hull's faces come last, so its colours stay set after the craft.
    EXPECT_STREQ(m.pFaces.back().pMaterial->name, "casco");

    float minY = 1e9f, maxY = -1e9f, minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f, radio = 0;
    for (const Vertex& v : m.pVertex) {
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minZ = std::min(minZ, v.z);
        maxZ = std::max(maxZ, v.z);
        radio = std::max(radio, std::hypot(v.x, v.z));
    }
    // Base at 0 and centred, y up once read; about 2.4 across from the axis.
    EXPECT_NEAR(minY, 0.0f, 1e-4);
    EXPECT_NEAR(minX + maxX, 0.0f, 0.05f);
    EXPECT_NEAR(minZ + maxZ, 0.0f, 0.05f);
    EXPECT_NEAR(radio, 2.4f, 0.2f);
    EXPECT_GT(maxY, 3.0f);
    EXPECT_LT(maxY, 4.5f);
    // The engine bell's mouth, where the flame hangs (0.31, 0.5, 0.09):
    // model points near the axis between 0.3 and 1 up.
    int campana = 0;
    for (const Vertex& v : m.pVertex)
        campana += std::hypot(v.x, v.z) < 0.7f && v.y > 0.3f && v.y < 1.0f;
    EXPECT_GT(campana, 6);
    // Upright and outward: the top faces look up.
    float arriba = 0;
    for (const Face& f : m.pFaces)
        if (f.center.y > maxY - 0.3f)
            arriba += f.normal.y;
    EXPECT_GT(arriba, 0.0f);
}

TEST(AssetsTest, ApplicationLoadsTheCraft)
{
    GraphicApplication app;
    EXPECT_EQ(app.CreateSceneObjects(kRun + "/models", "pondra2"), 0);
    EXPECT_EQ(app.GetLoader().GetMeshList().size(), 1u);
}
