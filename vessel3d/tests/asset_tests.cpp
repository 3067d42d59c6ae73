// The files the recipe writes, with the figures the game relies on. Runs
// in the game's run folder.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <assimp/cimport.h>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cmath>
#include <memory>

#include "Config.h"
#include "State.h"
#include "cargarBMP.h"

using namespace vessel3d;

namespace {

Settings runSettings()
{
    Vars v;
    std::string error;
    auto s = loadSettingsFile("data.conf", v, error);
    EXPECT_TRUE(s) << error;
    return s ? *s : Settings{};
}

struct Scene {
    explicit Scene(const char* path)
        : s(aiImportFile(path, aiProcess_Triangulate | aiProcess_JoinIdenticalVertices | aiProcess_GenSmoothNormals |
                                   aiProcess_SortByPType | aiProcess_GenUVCoords))
    {
    }
    ~Scene() { aiReleaseImport(s); }
    const aiScene* s;
};

void bounds(const aiScene* s, aiVector3D& lo, aiVector3D& hi, float& radiusXY)
{
    lo = aiVector3D(1e9f, 1e9f, 1e9f);
    hi = aiVector3D(-1e9f, -1e9f, -1e9f);
    radiusXY = 0;
    for (unsigned m = 0; m < s->mNumMeshes; ++m)
        for (unsigned v = 0; v < s->mMeshes[m]->mNumVertices; ++v) {
            const aiVector3D& p = s->mMeshes[m]->mVertices[v];
            lo.x = std::min(lo.x, p.x), lo.y = std::min(lo.y, p.y), lo.z = std::min(lo.z, p.z);
            hi.x = std::max(hi.x, p.x), hi.y = std::max(hi.y, p.y), hi.z = std::max(hi.z, p.z);
            radiusXY = std::max(radiusXY, std::sqrt(p.x * p.x + p.y * p.y));
        }
}

} // namespace

TEST(Assets, SettingsAsTheGameReadsThem)
{
    Settings s = runSettings();
    EXPECT_EQ(s.width, 800);
    EXPECT_EQ(s.height, 600);
    EXPECT_EQ(s.bpp, 32);
    EXPECT_EQ(s.sizex, 128);
    EXPECT_EQ(s.sizey, 128);
    EXPECT_EQ(s.qenemy, 3);
    EXPECT_EQ(s.defaultfuel, 3000);
    EXPECT_EQ(s.visibility, 100);
    EXPECT_EQ(s.defaultxpos, 64);
    EXPECT_EQ(s.defaultypos, 64);
    EXPECT_EQ(s.defaultzpos, 30);
    EXPECT_EQ(s.defaultdistcam, 25);
    EXPECT_FLOAT_EQ(s.defaultazcam, 0.4f);
    EXPECT_EQ(s.shipheight, 1);
    EXPECT_EQ(s.shipradius, 1);
}

TEST(Assets, TexturesHaveThePixelSizesTheGameUploads)
{
    const struct {
        const char* path;
        bool greyPowerOfTwo;
    } files[] = {{"Texturas/tile.bmp", true},
                 {"Texturas/pondra1.png", false},
                 {"Texturas/pondra2.png", false},
                 {"Texturas/pondra3.png", false},
                 {"Texturas/planeta.png", false}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.path);
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> img(IMG_Load(f.path), SDL_FreeSurface);
        ASSERT_TRUE(img);
        int bpp = img->format->BytesPerPixel;
        EXPECT_TRUE(bpp == 3 || bpp == 4);
        if (!f.greyPowerOfTwo)
            continue;
        EXPECT_EQ(bpp, 3);
        EXPECT_EQ(img->w & (img->w - 1), 0);
        EXPECT_EQ(img->h & (img->h - 1), 0);
        const auto* px = static_cast<const std::uint8_t*>(img->pixels);
        for (int y = 0; y < img->h; ++y)
            for (int x = 0; x < img->w; ++x) {
                const std::uint8_t* p = px + y * img->pitch + x * 3;
                ASSERT_EQ(p[0], p[1]);
                ASSERT_EQ(p[1], p[2]);
            }
    }
}

namespace {

// Relative luminance of a colour of 0..1 channels (sRGB).
double luminance(double r, double g, double b)
{
    auto lin = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

} // namespace

// The end message's dull red (0.6, 0.3, 0.3) is drawn over the round's last
// picture, beside the craft, 15 to 40 units from the eye. Every texel of the
// ground tile, even where the ground is lit as brightly as it can be (ground
// colour 149, 117, 106 out of 255 under the global ambient 0.2 and the main
// light's full diffuse 1, plus a full highlight of the settings' specular
// colour), then hazed by the fog (0.3, 0.2, 0.1; density 0.02), stays
// darker than the message by a luminance contrast of at least 1.4. Most of
// the ground is lit less and stands further below it.
TEST(Assets, EndMessageReadsOverTheGround)
{
    Settings s = runSettings();
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> img(IMG_Load("Texturas/tile.bmp"), SDL_FreeSurface);
    ASSERT_TRUE(img);
    ASSERT_EQ(img->format->BytesPerPixel, 3);
    int brightest = 0;
    const auto* px = static_cast<const std::uint8_t*>(img->pixels);
    for (int y = 0; y < img->h; ++y)
        for (int x = 0; x < img->w; ++x)
            brightest = std::max(brightest, int{px[y * img->pitch + x * 3]});
    const double message = luminance(0.6, 0.3, 0.3);
    const double ground[3] = {149 / 255.0, 117 / 255.0, 106 / 255.0};
    const double specular[3] = {s.lightr, s.lightg, s.lightb};
    const double fog[3] = {0.3, 0.2, 0.1};
    for (double distance = 15; distance <= 40; distance += 1) {
        const double f = std::exp(-0.02 * distance);
        double c[3];
        for (int k = 0; k < 3; ++k)
            c[k] = f * std::min(1.0, ground[k] * brightest / 255.0 * 1.2 + specular[k]) + (1 - f) * fog[k];
        EXPECT_GE((message + 0.05) / (luminance(c[0], c[1], c[2]) + 0.05), 1.4) << distance << " units away";
    }
}

TEST(Assets, CraftSitsOnItsContactDisc)
{
    Scene sc("Modelos/pondra.3ds");
    ASSERT_TRUE(sc.s);
    aiVector3D lo, hi;
    float r;
    bounds(sc.s, lo, hi, r);
    // Drawn at 0.4: lowest point one shipheight under the centre, inside
    // the contact radius of 1.
    EXPECT_NEAR(lo.z * 0.4f, -1.0f, 0.01f);
    EXPECT_LE(r * 0.4f, 1.0f + 1e-3f);
    EXPECT_GE(r * 0.4f, 0.9f);
    EXPECT_NEAR((lo.x + hi.x) / 2, 0.0f, 0.3f);
    EXPECT_NEAR((lo.y + hi.y) / 2, 0.0f, 0.3f);
    // Three textured meshes in one node: the three craft textures are all used.
    const aiNode* n = sc.s->mRootNode;
    while (n && n->mNumMeshes == 0 && n->mNumChildren > 0)
        n = n->mChildren[0];
    ASSERT_TRUE(n);
    EXPECT_EQ(n->mNumMeshes, 3u);
    for (unsigned m = 0; m < sc.s->mNumMeshes; ++m) {
        EXPECT_TRUE(sc.s->mMeshes[m]->mTextureCoords[0]);
        EXPECT_TRUE(sc.s->mMeshes[m]->mNormals);
        EXPECT_EQ(n->mMeshes[m], m);
        EXPECT_EQ(sc.s->mMeshes[m]->mMaterialIndex, m);
    }
}

TEST(Assets, BombAndPlanetSizes)
{
    Scene bomb("Modelos/bombmodel.3ds");
    ASSERT_TRUE(bomb.s);
    aiVector3D lo, hi;
    float r;
    bounds(bomb.s, lo, hi, r);
    EXPECT_NEAR((hi.x - lo.x) * 0.025f, 1.3f, 0.05f); // the bomb's diameter
    EXPECT_NEAR((hi.y - lo.y) * 0.05f, 2.0f, 0.05f);     // 2 long, nose along y
    EXPECT_NEAR((hi.z - lo.z) * 0.025f, 1.3f, 0.05f);
    Scene planet("Modelos/planeta.3ds");
    ASSERT_TRUE(planet.s);
    bounds(planet.s, lo, hi, r);
    EXPECT_NEAR(r, 200.0f, 2.0f);
    // Only the half facing the viewer: the overlay draws it without a depth test.
    EXPECT_GT(lo.z, -1.0f);
    EXPECT_NEAR(hi.z, 200.0f, 2.0f);
}

TEST(Assets, SampleHeightmapHasWinnableAndUnevenGround)
{
    Settings s = runSettings();
    std::string error;
    auto bmp = cargarBMP("heightmap.bmp", error);
    ASSERT_TRUE(bmp) << error;
    EXPECT_GE(bmp->rows, s.sizex);
    EXPECT_GE(bmp->columns, s.sizey);
    s.qenemy = 0;
    State w(s, &*bmp);
    // Set down gently under the start: a win.
    w.ship.position.z = w.level.map(64, 63) + s.shipheight - 0.01f;
    EXPECT_EQ(w.end(), 1);
    int flat = 0, uneven = 0;
    for (int i = 0; i < s.sizex; ++i)
        for (int j = 0; j < s.sizey; ++j)
            (w.level.planar(i, j, s.shipradius) == 1 ? flat : uneven)++;
    EXPECT_GT(flat, 200);
    EXPECT_GT(uneven, 50);
}

TEST(Assets, GeneratedTerrainHasWinnableGround)
{
    Settings s = runSettings();
    s.qenemy = 0;
    State w(s, nullptr);
    int flat = 0;
    for (int i = 0; i < s.sizex; ++i)
        for (int j = 0; j < s.sizey; ++j)
            flat += w.level.planar(i, j, s.shipradius) == 1;
    EXPECT_GT(flat, s.sizex * s.sizey / 4);
    float top = -1e9f;
    for (float v : w.level.map.vs)
        top = std::max(top, v);
    EXPECT_LT(top + 1, s.defaultzpos); // the craft starts above every hill
}
