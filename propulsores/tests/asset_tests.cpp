// The files the recipe writes into the run folder, checked for what the
// game relies on.
#include "CollisionController.h"
#include "Ronda.h"
#include "Nave.h"
#include "ImagenTextura.h"
#include "Modelo.h"
#include "Terrain.h"

#include <FreeImage.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

struct LiberaBitmap {
    void operator()(FIBITMAP* b) const { FreeImage_Unload(b); }
};
using Bitmap = std::unique_ptr<FIBITMAP, LiberaBitmap>;

TEST(Assets, HeightmapIsAColourPng)
{
    Bitmap b(FreeImage_Load(FIF_PNG, "textures/defaulImgGen.png", 0));
    ASSERT_TRUE(b);
    EXPECT_TRUE(FreeImage_GetBPP(b.get()) == 24 || FreeImage_GetBPP(b.get()) == 32);
    EXPECT_EQ(FreeImage_GetImageType(b.get()), FIT_BITMAP);
}

struct Mapa : testing::Test {
    Terrain t{""};
    Terrain& t_ = t;
    void SetUp() override
    {
        std::ostringstream out, err;
        ASSERT_TRUE(t.leerMapa("textures/defaulImgGen.png", out, err)) << err.str();
        EXPECT_EQ(err.str(), "");
    }
};

// The pad (x 40-60, z 80-95) can be landed on anywhere. The landing rule
// wants all five points within 0.4 of the ground in the same step, and a
// descending craft is crashed by the first point that comes within 0.4:
// so the ground under the five points may differ by no more than the craft
// sinks in one step (1.2 units/s at most, 1/60 s a step: 0.02), not by the
// 0.8 that a window of +-0.4 would suggest. Flown here: a craft sinking at
// 1.2 units a second onto every point of the pad lands.
TEST_F(Mapa, PadCanBeLandedOnAnywhere)
{
    const CollisionController& colisiones = CollisionController::getInstance();
    int aterrizajes = 0;
    for (int a = 0; a <= 40; ++a)
        for (int b = 0; b <= 29; ++b) {
            const float x = 40.6f + 0.47f * static_cast<float>(a), z = 80.6f + 0.47f * static_cast<float>(b);
            const auto suelo = t.alturaSuelo(x, z);
            ASSERT_TRUE(suelo);
            int resultado = CollisionController::NADA;
            for (float y = *suelo + 1.0f; resultado == CollisionController::NADA && y > *suelo - 1.0f;
                 y -= 1.2f / 60) {
                const auto p = puntosDePrueba(vec(x, y, z));
                resultado = colisiones.hayColision(p[0], p[1], p[2], p[3], p[4], &t, vec(0, -1.2f, 0));
            }
            EXPECT_EQ(resultado, CollisionController::ATERRIZAJE) << x << ", " << z;
            aterrizajes += resultado == CollisionController::ATERRIZAJE;
        }
    EXPECT_EQ(aterrizajes, 41 * 30);
}

// The ground the game relies on: the pad flat at height 1 (red 64), hills
// up to nearly the top of the range (4) and craters down near 0, so that
// the pad stands out and steering matters.
TEST_F(Mapa, GroundHasHillsCratersAndAFlatPad)
{
    for (float x = 40.5f; x <= 59.5f; x += 0.8f)
        for (float z = 80.5f; z <= 94.5f; z += 0.8f)
            EXPECT_FLOAT_EQ(*t.alturaSuelo(x, z), 1.0f) << x << ", " << z;
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < Terrain::kN; ++i)
        for (int j = 0; j < Terrain::kN; ++j) {
            lo = std::min(lo, t.altura(i, j));
            hi = std::max(hi, t.altura(i, j));
        }
    EXPECT_LT(lo, 0.6f);
    EXPECT_GT(hi, 3.0f);
}

// The round as the game steps it (the landing test, then the craft's step),
// flown by a careful pilot: forward for 3 s and back for 3 s to stop over
// the pad, the main thruster holding the descent near 1 unit a second.
TEST_F(Mapa, PadIsReachableFromTheStart)
{
    Nave n(100, 500, 1000, vec(50, 20, 100), vec(0, 0, -1), vec(0, -1.63f, 0), vec(0, 0, 0), 0, 0);
    const float dt = 1.0f / 60;
    int resultado = CollisionController::NADA;
    float t = 0;
    for (; t < 60 && resultado == CollisionController::NADA; t += dt) {
        const CVector p = n.getPosition();
        resultado = CollisionController::getInstance().hayColision(
            vec(p.x - 0.51f, p.y, p.z), vec(p.x, p.y, p.z + 0.51f), vec(p.x + 0.51f, p.y, p.z),
            vec(p.x, p.y, p.z - 0.51f), p, &t_, n.getSpeed());
        n.setFrontThrust(t < 3.0f);
        n.setBackThrust(t >= 3.0f && t < 6.0f);
        n.setMainThrust(n.getSpeed().y < -1.0f);
        n.process(dt);
    }
    EXPECT_EQ(resultado, CollisionController::ATERRIZAJE) << "after " << t << " s";
    const CVector p = n.getPosition();
    EXPECT_GT(p.z, 82.0f);
    EXPECT_LT(p.z, 93.0f);
    EXPECT_NEAR(p.x, 50.0f, 0.01f);
    EXPECT_GT(n.getFuel(), 400.0f);
}

struct Caja {
    aiVector3D lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    bool uv = true, normales = true;
    unsigned vertices = 0;
};

Caja medir(const char* archivo)
{
    std::string error;
    Escena e = importarModelo(archivo, error);
    Caja c;
    EXPECT_TRUE(e) << archivo << ": " << error;
    if (!e)
        return c;
    for (unsigned m = 0; m < e->mNumMeshes; ++m) {
        const aiMesh* malla = e->mMeshes[m];
        c.uv = c.uv && malla->HasTextureCoords(0);
        c.normales = c.normales && malla->HasNormals();
        c.vertices += malla->mNumVertices;
        for (unsigned v = 0; v < malla->mNumVertices; ++v) {
            const aiVector3D& p = malla->mVertices[v];
            c.lo.x = std::min(c.lo.x, p.x);
            c.lo.y = std::min(c.lo.y, p.y);
            c.lo.z = std::min(c.lo.z, p.z);
            c.hi.x = std::max(c.hi.x, p.x);
            c.hi.y = std::max(c.hi.y, p.y);
            c.hi.z = std::max(c.hi.z, p.z);
        }
    }
    EXPECT_GT(verticesDibujados(e.get()), 0u);
    return c;
}

// The craft in model units (drawn at a tenth): base on y = 0, inside
// x +-1.9, y 0-6.2, z -0.6-0.9, so inside the five contact points
// (+-0.51 world units = +-5.1 model units) all round.
TEST(Assets, CraftModelFitsItsThrusters)
{
    const Caja c = medir("X/Nave_sin_normales_y_material.obj");
    EXPECT_NEAR(c.lo.y, 0.0f, 1e-4f);
    EXPECT_LE(c.hi.y, 6.2f);
    EXPECT_GE(c.hi.y, 6.0f); // reaches the yaw thrusters at 6.03
    EXPECT_GE(c.lo.x, -1.9f);
    EXPECT_LE(c.hi.x, 1.9f);
    EXPECT_LE(c.lo.x, -1.7f);
    EXPECT_GE(c.hi.x, 1.6f);
    EXPECT_GE(c.lo.z, -0.6f);
    EXPECT_LE(c.hi.z, 0.9f);
    EXPECT_TRUE(c.uv);
    EXPECT_TRUE(c.normales); // made by the import preset
}

TEST(Assets, CraftObjHasNoNormalsOfItsOwnButTexture)
{
    std::ifstream f("X/Nave_sin_normales_y_material.obj");
    std::string linea;
    bool vt = false, vn = false, mtllib = false;
    while (std::getline(f, linea)) {
        vt = vt || linea.rfind("vt ", 0) == 0;
        vn = vn || linea.rfind("vn ", 0) == 0;
        mtllib = mtllib || linea.rfind("mtllib ", 0) == 0;
    }
    EXPECT_TRUE(vt);
    EXPECT_FALSE(vn);
    EXPECT_TRUE(mtllib);
}

TEST(Assets, EnemyModelIsUnderOneUnit)
{
    const Caja c = medir("X/Nave_mala_mas_poligonos_con_normales_y_material.obj");
    const float ancho = std::max(c.hi.x - c.lo.x, c.hi.z - c.lo.z);
    EXPECT_GE(ancho, 0.5f);
    EXPECT_LE(ancho, 1.0f);
    EXPECT_TRUE(c.uv);
    EXPECT_TRUE(c.normales);
}

TEST(Assets, TexturesReadAsTheGameReadsThem)
{
    struct Caso {
        const char* archivo;
        int ancho, alto;
    } casos[] = {{"textures/particle.bmp", 64, 64},
                 {"TextObj/SpiderTex.jpg", 256, 256},
                 {"textures/textureMoon.jpg", 512, 512},
                 {"textures/skyboxTextureSpace.jpg", 1024, 768}};
    for (const Caso& c : casos) {
        ImagenTextura img;
        std::string error;
        ASSERT_TRUE(leerImagen(c.archivo, img, error)) << error;
        EXPECT_EQ(img.ancho, c.ancho) << c.archivo;
        EXPECT_EQ(img.alto, c.alto) << c.archivo;
        EXPECT_EQ(img.bytesPorPixel, 3) << c.archivo;
    }
}

// The particle picture is a glow on black, the same turned about its
// centre (it spins).
TEST(Assets, ParticleIsARoundSymmetricGlow)
{
    Bitmap b(FreeImage_Load(FIF_BMP, "textures/particle.bmp", 0));
    ASSERT_TRUE(b);
    EXPECT_EQ(FreeImage_GetBPP(b.get()), 24u);
    auto rojo = [&](unsigned x, unsigned y) {
        RGBQUAD q{};
        FreeImage_GetPixelColor(b.get(), x, y, &q);
        return q.rgbRed;
    };
    EXPECT_EQ(rojo(0, 0), 0);
    EXPECT_EQ(rojo(63, 63), 0);
    EXPECT_GT(rojo(32, 32), 200);
    for (unsigned k = 0; k < 64; k += 5) {
        EXPECT_EQ(rojo(k, 20), rojo(63 - k, 43));
        EXPECT_EQ(rojo(k, 20), rojo(20, k));
    }
}

// The ground picture outlines the pad (x 40-60, z 80-95) in yellow where
// the terrain and the minimap put those points: texture coordinates x / 125
// and z / 125, t counted from the picture's bottom row.
TEST(Assets, GroundPictureOutlinesThePadWhereTheTerrainHasIt)
{
    Bitmap b(FreeImage_Load(FIF_JPEG, "textures/textureMoon.jpg", 0));
    ASSERT_TRUE(b);
    const unsigned n = FreeImage_GetWidth(b.get());
    auto amarillo = [&](float x, float z) {
        RGBQUAD q{};
        FreeImage_GetPixelColor(b.get(), static_cast<unsigned>(x / 125 * n), static_cast<unsigned>(z / 125 * n), &q);
        return q.rgbRed > 190 && q.rgbGreen > 140 && q.rgbBlue < 110;
    };
    for (float z = 81.5f; z < 94; z += 1.0f) {
        EXPECT_TRUE(amarillo(40.5f, z)) << z;  // west side
        EXPECT_TRUE(amarillo(59.5f, z)) << z;  // east side
        EXPECT_FALSE(amarillo(50, z)) << z;    // inside
        EXPECT_FALSE(amarillo(38, z)) << z;    // outside
        EXPECT_FALSE(amarillo(62, z)) << z;
    }
    for (float x = 41.5f; x < 59; x += 1.0f) {
        EXPECT_TRUE(amarillo(x, 80.5f)) << x;  // south side
        EXPECT_TRUE(amarillo(x, 94.5f)) << x;  // north side
        EXPECT_FALSE(amarillo(x, 78)) << x;
        EXPECT_FALSE(amarillo(x, 97)) << x;
    }
}

TEST(Assets, FontIsThere)
{
    std::ifstream f("treai.ttf", std::ios::binary);
    ASSERT_TRUE(f);
    char cabecera[4] = {};
    f.read(cabecera, 4);
    EXPECT_EQ(std::string(cabecera, 4), std::string("\0\1\0\0", 4));
}

} // namespace
