#include "ImagenTextura.h"
#include "LectorImagen.h"
#include "LockFrameRate.h"
#include "Terrain.h"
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
#include <sstream>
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
    std::string error;
    EXPECT_FALSE(prepararImagen(nullptr, img));
    EXPECT_FALSE(leerImagen("/nonexistent/particle.bmp", img, error));
    const std::uint8_t basura[] = {'B', 'M', 0, 0, 1, 2, 3};
    EXPECT_FALSE(leerImagenMemoria(basura, sizeof basura, img, error));
    EXPECT_FALSE(leerImagenMemoria(nullptr, 0, img, error));
}

// The finer copy holds the linear filter's values at its pixels' centres,
// edges clamped; grey pixels of value v are {v, v, v, 255}.
TEST(ImagenTextura, FinerCopyHoldsTheLinearFiltersValues)
{
    auto gris = [](std::initializer_list<int> valores) {
        std::vector<std::uint8_t> rgba;
        for (int v : valores)
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v),
                                     static_cast<std::uint8_t>(v), 255});
        return rgba;
    };
    const struct {
        const char* nombre;
        std::vector<std::uint8_t> rgba;
        int ancho, alto, factor;
        std::vector<std::uint8_t> esperado; // grey values, rows bottom-up
    } casos[] = {
        {"a row, twice as fine", gris({0, 100}), 2, 1, 2, {0, 25, 75, 100, 0, 25, 75, 100}},
        {"a square, twice as fine", gris({0, 100, 100, 200}), 2, 2, 2,
         {0, 25, 75, 100, 25, 50, 100, 125, 75, 100, 150, 175, 100, 125, 175, 200}},
        {"as it was", gris({10, 20, 30}), 3, 1, 1, {10, 20, 30}},
        {"one pixel, four times", gris({77}), 1, 1, 4, std::vector<std::uint8_t>(16, 77)},
    };
    for (const auto& c : casos) {
        const std::vector<std::uint8_t> fina = ampliarLineal(c.rgba, c.ancho, c.alto, c.factor, 1u << 20);
        ASSERT_EQ(fina.size(), 4 * c.esperado.size()) << c.nombre;
        for (std::size_t k = 0; k < c.esperado.size(); ++k) {
            EXPECT_EQ(fina[4 * k], c.esperado[k]) << c.nombre << ", pixel " << k;
            EXPECT_EQ(fina[4 * k + 1], c.esperado[k]) << c.nombre << ", pixel " << k;
            EXPECT_EQ(fina[4 * k + 2], c.esperado[k]) << c.nombre << ", pixel " << k;
            EXPECT_EQ(fina[4 * k + 3], 255) << c.nombre << ", pixel " << k;
        }
    }
    // Sizes that do not match the bytes, and copies past the cap, are refused.
    EXPECT_TRUE(ampliarLineal(gris({1, 2, 3}), 2, 1, 2, 1u << 20).empty());
    EXPECT_TRUE(ampliarLineal(gris({1, 2}), 2, 1, 0, 1u << 20).empty());
    EXPECT_TRUE(ampliarLineal(gris({1, 2}), 2, 1, 2, 31).empty());
    EXPECT_EQ(ampliarLineal(gris({1, 2}), 2, 1, 2, 32).size(), 32u);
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

// A graphics side that hands out names and notes what it is asked to bind;
// it has copies for nearest sampling only when told so.
class SubidorAnotador : public TextureManager::Subidor {
public:
    explicit SubidorAnotador(std::vector<std::string>& notas, bool copias) : notas_(notas), copias_(copias) {}
    unsigned int subir(const ImagenTextura&, int, int, int, bool) override { return ++nombres_; }
    void borrar(unsigned int) override {}
    void enlazar(unsigned int nombre, float rotacion) override { anotar("texture", nombre, rotacion); }
    bool enlazarFina(unsigned int nombre, float rotacion) override
    {
        if (copias_)
            anotar("copy", nombre, rotacion);
        return copias_;
    }
    void soltarCopias() override { notas_.push_back("copies dropped"); }

private:
    void anotar(const char* que, unsigned int nombre, float rotacion)
    {
        notas_.push_back(std::string(que) + " " + std::to_string(nombre) + " at " +
                         std::to_string(static_cast<int>(rotacion)));
    }
    std::vector<std::string>& notas_;
    bool copias_;
    unsigned int nombres_ = 40;
};

// The particles bind the texture's copy for nearest sampling where the
// graphics side makes one, the texture itself where it does not, with the
// texture's rotation either way; an absent texture binds nothing.
TEST(TextureManager, TheFinerCopyIsBoundWhereThereIsOne)
{
    TextureManager& tm = TextureManager::Inst();
    const std::string ruta = bmpTemporal("propulsores_fina.bmp");
    for (bool copias : {true, false}) {
        std::vector<std::string> notas;
        tm.setSubidor(std::make_unique<SubidorAnotador>(notas, copias));
        ASSERT_TRUE(tm.LoadTexture(ruta, 501, kFormatoBGR, kInternoRGB, 0, 0, false));
        tm.setRotation(501, 30.0f);
        EXPECT_TRUE(tm.BindTextureFina(501));
        EXPECT_FALSE(tm.BindTextureFina(502));
        tm.soltarCopiasFinas();
        const std::vector<std::string> esperado = {copias ? "copy 41 at 30" : "texture 41 at 30", "copies dropped"};
        EXPECT_EQ(notas, esperado) << (copias ? "with copies" : "without");
        tm.UnloadTexture(501);
        tm.setSubidor(nullptr);
    }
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

namespace {

using Bytes = std::vector<std::uint8_t>;

void ponerBE32(Bytes& b, std::uint32_t v)
{
    for (int k = 3; k >= 0; --k)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

std::uint32_t crc32(const std::uint8_t* p, std::size_t n)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

void chunkPng(Bytes& b, const char* tipo, const Bytes& datos, std::uint32_t largoDeclarado)
{
    ponerBE32(b, largoDeclarado);
    const std::size_t inicio = b.size();
    b.insert(b.end(), tipo, tipo + 4);
    b.insert(b.end(), datos.begin(), datos.end());
    ponerBE32(b, crc32(&b[inicio], b.size() - inicio));
}

// A PNG frame: signature, IHDR of the given size and depth, then either a
// whole tiny picture (IDAT, IEND) or a text chunk declaring `largoTexto`
// bytes that the file does not hold.
Bytes png(std::uint32_t w, std::uint32_t h, std::uint8_t bits, std::uint8_t color, std::uint32_t largoTexto = 0)
{
    Bytes b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes ihdr;
    ponerBE32(ihdr, w);
    ponerBE32(ihdr, h);
    ihdr.insert(ihdr.end(), {bits, color, 0, 0, 0});
    chunkPng(b, "IHDR", ihdr, 13);
    if (largoTexto) {
        ponerBE32(b, largoTexto);
        b.insert(b.end(), {'t', 'E', 'X', 't'});
        return b;
    }
    chunkPng(b, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}, 8);
    chunkPng(b, "IEND", {}, 0);
    return b;
}

// The header of a 24-bit BMP of w x h whose pixels are not there.
Bytes cabeceraBmp(std::int32_t w, std::int32_t h)
{
    Bytes b = {'B', 'M'};
    auto le32 = [&b](std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    };
    auto le16 = [&b](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    le32(54 + static_cast<std::uint32_t>(w) * static_cast<std::uint32_t>(h) * 3);
    le32(0);
    le32(54);
    le32(40);
    le32(static_cast<std::uint32_t>(w));
    le32(static_cast<std::uint32_t>(h));
    le16(1);
    le16(24);
    for (int k = 0; k < 6; ++k)
        le32(0);
    return b;
}

// A picture FreeImage writes (24 bits, mid grey) in the given format.
Bytes guardada(FREE_IMAGE_FORMAT fif, unsigned w, unsigned h)
{
    Bitmap b(FreeImage_Allocate(static_cast<int>(w), static_cast<int>(h), 24));
    RGBQUAD gris{128, 128, 128, 0};
    FreeImage_FillBackground(b.get(), &gris, 0);
    FIMEMORY* mem = FreeImage_OpenMemory();
    FreeImage_SaveToMemory(fif, b.get(), mem, 0);
    BYTE* datos = nullptr;
    DWORD tam = 0;
    FreeImage_AcquireMemory(mem, &datos, &tam);
    Bytes v(datos, datos + tam);
    FreeImage_CloseMemory(mem);
    return v;
}

Bytes texto(const char* t) { return Bytes(t, t + std::strlen(t)); }

Bytes primeros(Bytes b, std::size_t n)
{
    b.resize(n);
    return b;
}

const char* const kLimites = " pixels; at most 4096 a side and 4194304 pixels";

// Both readers of outside pictures (textures and the height image) take
// only PNG, BMP and JPEG, and only as large as the game can use: anything
// else is refused by its header, with the reason, before the picture
// library decodes a pixel (HDR and PFM pictures crash it or make it
// allocate 96 MB; a PNG chunk longer than the file makes libpng allocate
// up to 2 GB).
TEST(LectorImagen, RefusesWhatTheGameCannotUseByItsHeader)
{
    Bytes jpegEnorme = guardada(FIF_JPEG, 8, 8);
    for (std::size_t i = 2; i + 9 < jpegEnorme.size(); ++i)
        if (jpegEnorme[i] == 0xFF && jpegEnorme[i + 1] == 0xC0) {
            jpegEnorme[i + 5] = jpegEnorme[i + 7] = 4000 >> 8;
            jpegEnorme[i + 6] = jpegEnorme[i + 8] = 4000 & 0xFF;
            break;
        }
    Bytes jpegCorto = guardada(FIF_JPEG, 64, 64);
    jpegCorto.resize(120); // inside its tables, before the frame header
    struct Caso {
        const char* nombre;
        Bytes datos;
        std::string error;
    } casos[] = {
        {"HDR", texto("#?\nFORMAT=32-bit_rle_rgbe\n\n-Y 2111111111111111111+X 4\n\x80"),
         "not a PNG, BMP or JPEG picture"},
        {"PFM", texto("PF2896 2896-0\n"), "not a PNG, BMP or JPEG picture"},
        {"empty", {}, "not a PNG, BMP or JPEG picture"},
        {"PNG chunk of 2 GB", png(8, 8, 8, 2, 0x7FFFFFF0u), "the picture is cut short"},
        {"PNG chunk of 100 MB", png(8, 8, 8, 2, 0x06000000u), "the picture is cut short"},
        {"PNG cut after its header", primeros(png(8, 8, 8, 2), 30), "the picture is cut short"},
        {"PNG 16-bit RGBA one row past 4 M pixels", png(2048, 2049, 16, 6), std::string("a picture of 2048 x 2049") + kLimites},
        {"PNG 16-bit RGBA of 64 MB", png(2896, 2896, 16, 6), std::string("a picture of 2896 x 2896") + kLimites},
        {"PNG wider than 4096", png(4097, 1, 8, 2), std::string("a picture of 4097 x 1") + kLimites},
        {"BMP header of 3000 x 3000", cabeceraBmp(3000, 3000), std::string("a picture of 3000 x 3000") + kLimites},
        {"JPEG header of 4000 x 4000", jpegEnorme, std::string("a picture of 4000 x 4000") + kLimites},
        {"JPEG cut before its frame", jpegCorto, "the picture's header does not read"},
    };
    for (const Caso& c : casos) {
        std::string error;
        ImagenTextura img;
        EXPECT_FALSE(leerImagenMemoria(c.datos.data(), c.datos.size(), img, error)) << c.nombre;
        EXPECT_EQ(error, c.error) << c.nombre;

        Terrain t("");
        std::ostringstream out, err;
        EXPECT_FALSE(t.leerMapaMemoria(c.datos.data(), c.datos.size(), out, err)) << c.nombre;
        EXPECT_NE(err.str().find("[Image Error]: " + c.error + "\nNo se puede cargar el archivo de textura al terrain\n"),
                  std::string::npos)
            << c.nombre << ": " << err.str();
        EXPECT_FLOAT_EQ(t.altura(40, 40), 0.0f) << c.nombre;
    }
}

// The limits count pixels: 4 M pixels are taken in any shape up to 4096 a
// side, one row more is refused.
TEST(LectorImagen, TakesPicturesUpToTheLimits)
{
    struct Caso {
        FREE_IMAGE_FORMAT fif;
        unsigned w, h;
        bool tomada;
    } casos[] = {{FIF_PNG, 2048, 2048, true}, {FIF_PNG, 2048, 2049, false}, {FIF_PNG, 4096, 1024, true},
                 {FIF_BMP, 1024, 4096, true}, {FIF_BMP, 1025, 4096, false}, {FIF_JPEG, 4096, 16, true},
                 {FIF_JPEG, 4097, 16, false}};
    for (const Caso& c : casos) {
        const Bytes datos = guardada(c.fif, c.w, c.h);
        std::string error;
        const BitmapFI b = decodificarImagen(datos.data(), datos.size(), error);
        EXPECT_EQ(static_cast<bool>(b), c.tomada) << c.w << " x " << c.h << ": " << error;
        if (b) {
            EXPECT_EQ(FreeImage_GetWidth(b.get()), c.w);
            EXPECT_EQ(FreeImage_GetHeight(b.get()), c.h);
        } else {
            EXPECT_EQ(error, "a picture of " + std::to_string(c.w) + " x " + std::to_string(c.h) + kLimites);
        }
    }
}

// A texture file is read whole up to 24 MB; a longer one is refused
// unread, and the texture manager says so.
TEST(LectorImagen, FilesAreReadWholeWithACap)
{
    const std::string ruta = testing::TempDir() + "propulsores_larga.bmp";
    {
        Bytes b = cabeceraBmp(16, 16);
        b.resize(kBytesMaximosImagen + 1, 0);
        std::ofstream f(ruta, std::ios::binary);
        f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    std::string error;
    ImagenTextura img;
    EXPECT_FALSE(leerImagen(ruta, img, error));
    EXPECT_EQ(error, ruta + ": the file is larger than 25165824 bytes");

    testing::internal::CaptureStderr();
    EXPECT_FALSE(TextureManager::Inst().LoadTexture(ruta, 501, kFormatoBGR, kInternoRGB, 0, 0, false));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[Image Error]: " + ruta + ": the file is larger than 25165824 bytes\n");
    EXPECT_FALSE(TextureManager::Inst().TextureExists(501));
    std::remove(ruta.c_str());

    EXPECT_FALSE(leerImagen("/nonexistent/particle.bmp", img, error));
    EXPECT_EQ(error, "/nonexistent/particle.bmp: No such file or directory");
}

} // namespace
