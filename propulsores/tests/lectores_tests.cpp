#include "ImagenTextura.h"
#include "LockFrameRate.h"
#include "Modelo.h"
#include "TextureManager.h"

#include <FreeImage.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct LiberaBitmap {
    void operator()(FIBITMAP* b) const { FreeImage_Unload(b); }
};
using Bitmap = std::unique_ptr<FIBITMAP, LiberaBitmap>;

// Every image reaches the upload as 24 or 32 bits, with exactly the bytes
// its size needs, whatever depth it was stored in.
TEST(ImagenTextura, AnyDepthIsPreparedAsBgrOrBgra)
{
    struct Caso {
        int bpp;
        int bytes;
    } casos[] = {{1, 3}, {4, 3}, {8, 3}, {16, 3}, {24, 3}, {32, 4}};
    for (const Caso& c : casos) {
        Bitmap b(FreeImage_Allocate(5, 3, c.bpp));
        ASSERT_TRUE(b) << c.bpp;
        ImagenTextura img;
        ASSERT_TRUE(prepararImagen(b.get(), img)) << c.bpp;
        EXPECT_EQ(img.ancho, 5);
        EXPECT_EQ(img.alto, 3);
        EXPECT_EQ(img.bytesPorPixel, c.bytes) << c.bpp;
        EXPECT_EQ(img.pixeles.size(), static_cast<size_t>(5 * 3 * c.bytes)) << c.bpp;
    }
}

TEST(ImagenTextura, GreyPixelsKeepTheirValue)
{
    Bitmap b(FreeImage_Allocate(2, 2, 8));
    RGBQUAD* paleta = FreeImage_GetPalette(b.get());
    for (int k = 0; k < 256; ++k)
        paleta[k].rgbRed = paleta[k].rgbGreen = paleta[k].rgbBlue = static_cast<BYTE>(k);
    BYTE v = 200;
    FreeImage_SetPixelIndex(b.get(), 1, 0, &v);
    ImagenTextura img;
    ASSERT_TRUE(prepararImagen(b.get(), img));
    EXPECT_EQ(img.pixeles[3], 200); // blue of pixel (1, 0)
    EXPECT_EQ(img.pixeles[4], 200);
    EXPECT_EQ(img.pixeles[5], 200);
}

TEST(ImagenTextura, NothingToReadIsRefused)
{
    ImagenTextura img;
    EXPECT_FALSE(prepararImagen(nullptr, img));
    EXPECT_FALSE(leerImagen("/nonexistent/particle.bmp", img));
    const std::uint8_t basura[] = {'B', 'M', 0, 0, 1, 2, 3};
    EXPECT_FALSE(leerImagenMemoria(basura, sizeof basura, img));
    EXPECT_FALSE(leerImagenMemoria(nullptr, 0, img));
}

// Writes a small 24-bit BMP for the texture manager to read.
std::string bmpTemporal(const char* nombre)
{
    const std::string ruta = testing::TempDir() + nombre;
    Bitmap b(FreeImage_Allocate(4, 4, 24));
    FreeImage_Save(FIF_BMP, b.get(), ruta.c_str(), 0);
    return ruta;
}

TEST(TextureManager, LoadingAnIdentifierTwiceReplacesItAndResetsTheRotation)
{
    TextureManager& tm = TextureManager::Inst();
    const std::string ruta = bmpTemporal("propulsores_tm.bmp");
    ASSERT_TRUE(tm.LoadTexture(ruta, 500, kFormatoBGR, kInternoRGB, 0, 0, false));
    tm.setRotation(500, 45.0f);
    EXPECT_FLOAT_EQ(tm.getRotation(500), 45.0f);
    ASSERT_TRUE(tm.LoadTexture(ruta, 500, kFormatoBGR, kInternoRGB, 0, 0, false));
    EXPECT_FLOAT_EQ(tm.getRotation(500), 0.0f);
    EXPECT_TRUE(tm.BindTexture(500));

    // A file that cannot be read keeps the old texture.
    EXPECT_FALSE(tm.LoadTexture("/nonexistent.png", 500, kFormatoBGR, kInternoRGB, 0, 0, false));
    EXPECT_TRUE(tm.TextureExists(500));
    EXPECT_TRUE(tm.UnloadTexture(500));
    EXPECT_FALSE(tm.UnloadTexture(500));
    EXPECT_FALSE(tm.BindTexture(500));
    EXPECT_FLOAT_EQ(tm.getRotation(500), 0.0f);
    tm.setRotation(500, 3.0f); // absent: nothing happens
    EXPECT_FALSE(tm.TextureExists(500));
    std::remove(ruta.c_str());
}

const char* const kObjBueno = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nf 1/1 2/2 3/3\n";

Escena importar(const std::string& texto, std::string& error)
{
    return importarModeloMemoria(reinterpret_cast<const std::uint8_t*>(texto.data()), texto.size(), "obj", error);
}

TEST(Modelo, ImportsAndCountsWhatIsDrawn)
{
    std::string error;
    Escena e = importar(kObjBueno, error);
    ASSERT_TRUE(e) << error;
    ASSERT_TRUE(e->mRootNode);
    EXPECT_EQ(verticesDibujados(e.get()), 3u);
    EXPECT_TRUE(e->mMeshes[0]->HasNormals()); // the preset makes them
}

// A model that does not import gives a message instead of a scene that
// drawing would dereference.
TEST(Modelo, UnreadableModelsGiveAnError)
{
    const std::string casos[] = {"", "solo texto\n", "v 0 0 0\n", "f 1 2 3\n"};
    for (const std::string& c : casos) {
        std::string error;
        EXPECT_FALSE(importar(c, error)) << c;
        EXPECT_FALSE(error.empty()) << c;
    }
    std::string error;
    EXPECT_FALSE(importarModelo("/nonexistent/X/Nave.obj", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(verticesDibujados(nullptr), 0u);
}

TEST(LockFrameRate, AtMostSixtyStepsASecond)
{
    float ultimo = 0.0f;
    EXPECT_TRUE(pasoAceptado(60, 0.02f, ultimo)); // the clock starts at 0
    EXPECT_FALSE(pasoAceptado(60, 0.03f, ultimo));
    EXPECT_FALSE(pasoAceptado(60, 0.02f + 1.0f / 60 - 0.001f, ultimo));
    EXPECT_TRUE(pasoAceptado(60, 0.04f, ultimo));
    EXPECT_FLOAT_EQ(ultimo, 0.04f);
}

} // namespace

namespace {

// However long a frame takes, the simulation keeps about 60 steps a
// second and never more.
TEST(LockFrameRate, SlowFramesRunTheStepsThatFellDue)
{
    struct Caso {
        float dt;
        int pasos;
    } casos[] = {{0.0f, 1}, {1.0f / 60, 1}, {0.03f, 1}, {0.034f, 2}, {0.184f, 11}, {1.0f, 60}, {1e6f, 3600}};
    for (const Caso& c : casos) {
        EXPECT_EQ(pasosPendientes(c.dt, 60), c.pasos) << c.dt;
        EXPECT_LE(c.pasos / std::max(c.dt, 1.0f / 60), 60.0f + 1e-3f) << c.dt;
    }
}

} // namespace

namespace {

// Lines that are not OBJ statements, and faces that name vertices the file
// does not have, are refused before the importer sees them, with the line.
TEST(Modelo, ForeignLinesAndFaceNumbersOutOfRangeAreRefusedWithTheirLine)
{
    struct Caso {
        const char* texto;
        const char* error;
    } casos[] = {
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", ""},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1\n", ""},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\nf 1/1/1 2//1 3/1\n", ""},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "vertex number 4 out of range on line 4"},
        {"v 0 0 0\nv 1 0 0\nf -3 -2 -1\nv 0 1 0\n", "vertex number -3 out of range on line 3"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/2 2/1 3/1\nvt 0 0\n", "texture coordinate number 2 out of range on line 4"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1//1 2//1 3//1\n", "normal number 1 out of range on line 4"},
        {"v 0 0 0\nf 0 1 1\n", "bad face number '0' on line 2"},
        {"v 0 0 0\nf 1 x 1\n", "bad face number 'x' on line 2"},
        {"v 0 0 0\nf 1 99999999999999999999 1\n", "bad face number '99999999999999999999' on line 2"},
        {"# comment\n\n  g casco\nusemtl a\ns 1\no x\nv 0 0 0\n#x\n", ""},
        {"mtllib a.mtl\nmap_Kd a.png\n", "unknown statement 'map_Kd' on line 2"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(revisarCarasObj(c.texto, std::strlen(c.texto)), c.error) << c.texto;
    const std::string conNulo("v 0 0 0\nmtllib nv\0a.mtl\n", 24);
    EXPECT_EQ(revisarCarasObj(conNulo.data(), conNulo.size()), "not a text file: control character 0 on line 2");
}

} // namespace
