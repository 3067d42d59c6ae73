// The generated assets as the game reads them, from its working folder:
// the craft fits its contact probes, the fighter points its nose to -z,
// the heightmap keeps both start places clear and the pad flat, and the
// texture and font are what the game expects.
#include <gtest/gtest.h>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <cfloat>
#include <cmath>

#include "Alturas.h"
#include "MallaTerreno.h"
#include "MapaBMP.h"
#include "checked_read.h"

namespace {

struct Caja {
    float lo[3] = {FLT_MAX, FLT_MAX, FLT_MAX};
    float hi[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    float anchoMorro = 0.0f; // largest |x| of the points within 0.5 of the front
    std::vector<aiVector3D> puntos;
};

void recorrer(const aiScene* s, const aiNode* n, aiMatrix4x4 m, Caja& c, int& deAcuerdo, int& total)
{
    m = m * n->mTransformation;
    for (unsigned k = 0; k < n->mNumMeshes; ++k) {
        const aiMesh* malla = s->mMeshes[n->mMeshes[k]];
        for (unsigned v = 0; v < malla->mNumVertices; ++v) {
            const aiVector3D p = m * malla->mVertices[v];
            c.puntos.push_back(p);
            const float a[3] = {p.x, p.y, p.z};
            for (int i = 0; i < 3; ++i) {
                c.lo[i] = std::min(c.lo[i], a[i]);
                c.hi[i] = std::max(c.hi[i], a[i]);
            }
        }
        if (!malla->mNormals)
            continue;
        // Faces wound outward: the winding's normal agrees with the
        // importer's vertex normals on nearly every face.
        for (unsigned f = 0; f < malla->mNumFaces; ++f) {
            const aiFace& cara = malla->mFaces[f];
            if (cara.mNumIndices != 3)
                continue;
            const aiVector3D a = malla->mVertices[cara.mIndices[0]];
            const aiVector3D nf = (malla->mVertices[cara.mIndices[1]] - a) ^ (malla->mVertices[cara.mIndices[2]] - a);
            const aiVector3D nv = malla->mNormals[cara.mIndices[0]] + malla->mNormals[cara.mIndices[1]] +
                                  malla->mNormals[cara.mIndices[2]];
            ++total;
            deAcuerdo += (nf * nv) > 0 ? 1 : 0;
        }
    }
    for (unsigned k = 0; k < n->mNumChildren; ++k)
        recorrer(s, n->mChildren[k], m, c, deAcuerdo, total);
}

Caja importar(const char* ruta, const aiScene*& escena, Assimp::Importer& imp)
{
    escena = imp.ReadFile(ruta, 0);
    Caja c;
    if (!escena || !escena->mRootNode)
        return c;
    int deAcuerdo = 0, total = 0;
    recorrer(escena, escena->mRootNode, aiMatrix4x4(), c, deAcuerdo, total);
    EXPECT_GT(total, 0);
    EXPECT_GE(deAcuerdo * 10, total * 9) << ruta;
    for (const auto& p : c.puntos)
        if (p.z < c.lo[2] + 0.5f)
            c.anchoMorro = std::max(c.anchoMorro, std::fabs(p.x));
    return c;
}

TEST(Assets, CraftSitsInsideItsContactProbesWithTheNoseTowardsMinusZ)
{
    Assimp::Importer imp;
    const aiScene* s = nullptr;
    const Caja c = importar("../../../tarea/nave.3ds", s, imp);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->HasAnimations() || s->HasLights() || s->HasCameras());
    // Wings at x = +-4, belly at -2 (the centre's contact height), roof at
    // +3, nose 4 ahead.
    EXPECT_NEAR(c.lo[0], -4.0f, 0.05f);
    EXPECT_NEAR(c.hi[0], 4.0f, 0.05f);
    EXPECT_NEAR(c.lo[1], -2.0f, 0.05f);
    EXPECT_NEAR(c.hi[1], 3.0f, 0.05f);
    EXPECT_NEAR(c.lo[2], -4.0f, 0.05f);
    EXPECT_LE(c.hi[2], 4.0f);
    EXPECT_LT(c.anchoMorro, 0.5f) << "the pointed end is the front";
    EXPECT_GE(s->mNumMaterials, 3u);
}

TEST(Assets, FighterIsFiveLongWithItsNoseTowardsMinusZ)
{
    Assimp::Importer imp;
    const aiScene* s = nullptr;
    const Caja c = importar("../../../tarea/fighter.3ds", s, imp);
    ASSERT_TRUE(s);
    EXPECT_NEAR(c.hi[2] - c.lo[2], 5.0f, 0.3f);
    EXPECT_NEAR(c.hi[2] + c.lo[2], 0.0f, 0.05f);
    EXPECT_GT(c.hi[0] - c.lo[0], 3.0f); // wings across
    EXPECT_LT(c.anchoMorro, 0.5f);
}

class Mapa : public testing::Test {
protected:
    void SetUp() override
    {
        alturas::borrar();
        std::string error;
        ASSERT_TRUE(leerMapaBMP(std::string("../../../tarea/terr.bmp"), valores, error)) << error;
        alturas::construir(valores);
    }
    void TearDown() override { alturas::borrar(); }
    std::uint8_t v(int i, int j) const { return valores[i * 50 + j]; }
    std::vector<std::uint8_t> valores;
};

TEST_F(Mapa, IsAn24BitGreyBmpOfAtLeast50x50)
{
    Superficie_ptr img(SDL_LoadBMP("../../../tarea/terr.bmp"));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->format->BitsPerPixel, 24);
    EXPECT_GE(img->w, 50);
    EXPECT_GE(img->h, 50);
    const auto* px = static_cast<const std::uint8_t*>(img->pixels);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) {
            const std::uint8_t* p = px + y * img->pitch + x * 3;
            ASSERT_TRUE(p[0] == p[1] && p[1] == p[2]) << x << "," << y;
        }
}

TEST_F(Mapa, StartPlacesAreClearOfTheGround)
{
    for (int i = 7; i <= 12; ++i)
        for (int j = 0; j <= 3; ++j)
            EXPECT_LT(v(i, j), 167) << i << "," << j;
    // The craft starts at (-100, 100, 0): well above 32, so it falls first.
    EXPECT_LT(alturas::interpolada(-100, 0), 68.0f - 32.0f);
    // The fighter starts at (-110, 80, 10) at least 50 above the ground,
    // so it does not start by pulling up.
    EXPECT_LE(alturas::esquinaMayor(-110, 10), 30.0f);
    // Its restart place (10, 280, 10) too.
    EXPECT_LE(alturas::esquinaMayor(10, 10), 230.0f);
}

TEST_F(Mapa, PadIsFlatAtThePixel28_20Height)
{
    const float pad = alturas::alturaDeValor(v(28, 20));
    for (float x = 280; x < 350; x += 5)
        for (float z = 200; z < 270; z += 5)
            EXPECT_EQ(alturas::esquinaMayor(x, z), pad) << x << "," << z;
    // Not a pit: the pad is within 40 units of the ground around it.
    for (int i = 24; i <= 39; ++i)
        for (int j = 16; j <= 31; ++j)
            EXPECT_LT(std::fabs(alturas::punto(i, j) - pad), 40.0f) << i << "," << j;
}

TEST(Assets, TextureIsAPowerOfTwoRgbaPngWith8BitChannels)
{
    std::vector<std::uint8_t> b;
    std::string error;
    ASSERT_TRUE(platform::readWholeFile("../../../tarea/moonsurface1.png", kPngBytesMaximos, b, error)) << error;
    ASSERT_GT(b.size(), 33u);
    EXPECT_EQ(b[24], 8); // bit depth
    EXPECT_EQ(b[25], 6); // colour type RGBA
    Superficie_ptr img = leerImagenRGBA(b.data(), b.size(), error);
    ASSERT_TRUE(img) << error;
    EXPECT_EQ(img->w & (img->w - 1), 0);
    EXPECT_EQ(img->h & (img->h - 1), 0);
}

TEST(Assets, TextureRepeatsWhereTheGroundsTileDoes)
{
    // The texture coordinate restarts at every tile: the texel where a tile
    // ends must be the one where the next begins, in both directions.
    std::string error;
    Superficie_ptr img = leerImagenRGBA(std::string("../../../tarea/moonsurface1.png"), error);
    ASSERT_TRUE(img) << error;
    alturas::borrar();
    alturas::construir(std::vector<std::uint8_t>(50 * 50, 150));
    const MallaTerreno malla = construirMalla();
    alturas::borrar();
    const float finS = malla.sv(kCeldasTile, 0) * img->w, finT = malla.tv(0, kCeldasTile) * img->h;
    ASSERT_EQ(finS, 200.0f);
    ASSERT_EQ(finT, 200.0f);
    const int periodo = 200;
    const auto* px = static_cast<const std::uint8_t*>(img->pixels);
    auto gris = [&](int x, int y) { return px[y * img->pitch + x * 4]; };
    double suma = 0, suma2 = 0;
    for (int y = 0; y < img->h; ++y)
        for (int x = 0; x < img->w; ++x) {
            if (x + periodo < img->w) {
                ASSERT_EQ(gris(x, y), gris(x + periodo, y)) << x << "," << y;
            }
            if (y + periodo < img->h) {
                ASSERT_EQ(gris(x, y), gris(x, y + periodo)) << x << "," << y;
            }
            suma += gris(x, y);
            suma2 += gris(x, y) * gris(x, y);
        }
    // Not a flat grey: the dust varies (standard deviation over 8 levels).
    const double n = static_cast<double>(img->w) * img->h;
    EXPECT_GT(std::sqrt(suma2 / n - (suma / n) * (suma / n)), 8.0);
}

TEST(Assets, FontIsATrueTypeFile)
{
    std::vector<std::uint8_t> b;
    std::string error;
    ASSERT_TRUE(platform::readWholeFile("../../../tarea/Serif.ttf", 1u << 24, b, error)) << error;
    ASSERT_GT(b.size(), 10000u);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[1], 1);
}

} // namespace
