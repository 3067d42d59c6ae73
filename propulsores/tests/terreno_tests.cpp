#include "CollisionController.h"
#include "Terrain.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

namespace {

struct LiberaBitmap {
    void operator()(FIBITMAP* b) const { FreeImage_Unload(b); }
};
using Bitmap = std::unique_ptr<FIBITMAP, LiberaBitmap>;

// A 3 x 3 picture whose red byte is 10 * (column + 1) + 100 * row, row 0
// at the bottom (z = 0).
Bitmap tresPorTres()
{
    Bitmap b(FreeImage_Allocate(3, 3, 24));
    for (unsigned r = 0; r < 3; ++r)
        for (unsigned c = 0; c < 3; ++c) {
            RGBQUAD q{};
            q.rgbRed = static_cast<BYTE>(10 * (c + 1) + 100 * r);
            q.rgbGreen = 7;
            q.rgbBlue = 200;
            FreeImage_SetPixelColor(b.get(), c, r, &q);
        }
    return b;
}

TEST(TerrainGetHeight, ThreeByThreeFixture)
{
    Bitmap img = tresPorTres();
    struct Caso {
        float x, z;
        int rojo;
    } casos[] = {
        {0, 0, 10},      {49.9f, 0, 10},  {50, 0, 20},   {99.9f, 0, 20}, {100, 0, 30},
        {0, 50, 110},    {0, 100, 210},   {100, 100, 230}, {75, 49, 20},
    };
    for (const Caso& c : casos)
        EXPECT_FLOAT_EQ(Terrain::getHeight(img.get(), c.x, c.z), c.rojo / 256.0f) << c.x << ", " << c.z;
    EXPECT_FLOAT_EQ(Terrain::getHeight(nullptr, 50, 50), 0.0f);
    EXPECT_FLOAT_EQ(Terrain::getHeight(img.get(), 150, 50), 0.0f);
}

TEST(TerrainGetHeight, GridIsFourTimesTheSamples)
{
    Bitmap img = tresPorTres();
    Terrain t("");
    t.cargarAlturas(img.get());
    EXPECT_FLOAT_EQ(t.altura(0, 0), 4 * 10 / 256.0f);
    EXPECT_FLOAT_EQ(t.altura(125, 0), 4 * 30 / 256.0f);  // x = 100
    EXPECT_FLOAT_EQ(t.altura(0, 125), 4 * 210 / 256.0f); // z = 100
    EXPECT_FLOAT_EQ(t.altura(62, 63), 4 * 110 / 256.0f); // x 49.6, z 50.4
}

// A terrain whose cell (i, j) holds i + j / 1000, to see which cell a
// lookup reads.
void numerar(Terrain& t)
{
    for (int i = 0; i < Terrain::kN; ++i)
        for (int j = 0; j < Terrain::kN; ++j)
            t.setAltura(i, j, static_cast<float>(i) + static_cast<float>(j) / 1000.0f);
}

TEST(TerrainLookup, GridEdges)
{
    Terrain t("");
    numerar(t);
    struct Caso {
        float x, z;
        bool suelo;
        int i, j;
    } casos[] = {
        {0, 50, false, 0, 0},      {100, 50, false, 0, 0},   {50, 0, false, 0, 0},  {50, 100, false, 0, 0},
        {-1, 50, false, 0, 0},     {50, 101, false, 0, 0},   {0.3f, 0.3f, true, 0, 0}, {0.4f, 0.4f, true, 1, 1},
        {50, 50, true, 63, 63},    {99.5f, 1, true, 125, 1}, {1, 99.5f, true, 1, 125},
        // 99.6 and up would round to index 126, one past the grid: no ground.
        {99.7f, 50, false, 0, 0},  {50, 99.7f, false, 0, 0}, {99.99f, 99.99f, false, 0, 0},
    };
    for (const Caso& c : casos) {
        const auto h = t.alturaSuelo(c.x, c.z);
        ASSERT_EQ(h.has_value(), c.suelo) << c.x << ", " << c.z;
        if (c.suelo) {
            EXPECT_FLOAT_EQ(*h, c.i + c.j / 1000.0f) << c.x << ", " << c.z;
            EXPECT_FLOAT_EQ(t.getHeightFromXZCoordFromMatrix(c.x, c.z), *h);
        } else {
            EXPECT_FLOAT_EQ(t.getHeightFromXZCoordFromMatrix(c.x, c.z), -100.0f) << c.x << ", " << c.z;
        }
    }
}

// Cells changed by a blast, compared with a flat terrain at 0.
int cambiadas(const Terrain& t)
{
    int n = 0;
    for (int i = 0; i < Terrain::kN; ++i)
        for (int j = 0; j < Terrain::kN; ++j)
            n += t.altura(i, j) != 0.0f;
    return n;
}

TEST(TerrainBoom, OffTheMapChangesNothing)
{
    Terrain t("");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(t.boom(-0.1f, 0, 50));
    EXPECT_FALSE(t.boom(50, 0, 100.1f));
    EXPECT_FALSE(t.boom(NAN, 0, 50));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Error en las coordenadas x, y, z de Boom.\n"), std::string::npos);
    EXPECT_EQ(cambiadas(t), 0);
    EXPECT_TRUE(t.boom(100, 0, 100)); // the bounds are included
}

TEST(TerrainBoom, CornerCraterIsClippedToTheGrid)
{
    Terrain t("");
    ASSERT_TRUE(t.boom(0, 0, 0));
    int dentro = 0;
    for (int i = 0; i < Terrain::kN; ++i)
        for (int j = 0; j < Terrain::kN; ++j) {
            const float h = t.altura(i, j);
            if (i > 10 || j > 10) {
                EXPECT_EQ(h, 0.0f) << i << ", " << j;
                continue;
            }
            const int d = static_cast<int>(std::sqrt(static_cast<float>(i * i + j * j)));
            EXPECT_FLOAT_EQ(h, d <= 10 ? -(10.0f - d) : 0.0f) << i << ", " << j;
            dentro += h != 0.0f;
        }
    EXPECT_EQ(dentro, cambiadas(t));
    EXPECT_FLOAT_EQ(t.altura(0, 0), -10.0f);
    EXPECT_FLOAT_EQ(t.altura(3, 4), -5.0f);
    EXPECT_FLOAT_EQ(t.altura(6, 8), 0.0f); // distance 10: no depth
}

TEST(TerrainBoom, SecondBlastDeepensOnlyWhereTheHeightIsNearTheBlast)
{
    Terrain t("");
    // Centre (ci, cj) = (trunc(50 * 1.26), trunc(50 * 1.26)) = (63, 63).
    ASSERT_TRUE(t.boom(50, 0, 50));
    EXPECT_FLOAT_EQ(t.altura(63, 63), -10.0f);
    EXPECT_FLOAT_EQ(t.altura(63, 69), -4.0f);
    EXPECT_FLOAT_EQ(t.altura(63, 68), -5.0f);
    ASSERT_TRUE(t.boom(50, 0, 50));
    EXPECT_FLOAT_EQ(t.altura(63, 63), -10.0f); // 10 below the blast: spared
    EXPECT_FLOAT_EQ(t.altura(63, 68), -5.0f);  // trunc(5) > 4: spared
    EXPECT_FLOAT_EQ(t.altura(63, 69), -8.0f);  // trunc(4) <= 4: deepened by 4
    EXPECT_FLOAT_EQ(t.altura(63, 72), -2.0f);  // distance 9: 1 and 1
    EXPECT_FLOAT_EQ(t.altura(63, 74), 0.0f);
}

// The landing test against a flat terrain at height 1.
struct Colision : testing::Test {
    Terrain t{""};
    void SetUp() override
    {
        for (int i = 0; i < Terrain::kN; ++i)
            for (int j = 0; j < Terrain::kN; ++j)
                t.setAltura(i, j, 1.0f);
    }
    int prueba(float x, float y, float z, float vy, float yIzq = NAN)
    {
        const float yi = std::isnan(yIzq) ? y : yIzq;
        return CollisionController::getInstance().hayColision(vec(x - 0.51f, yi, z), vec(x, y, z + 0.51f),
                                                              vec(x + 0.51f, y, z), vec(x, y, z - 0.51f),
                                                              vec(x, y, z), &t, vec(0, vy, 0));
    }
};

TEST_F(Colision, Table)
{
    struct Caso {
        const char* nombre;
        float x, y, z, vy, yIzq;
        int esperado;
    } casos[] = {
        {"landed, slow", 50, 1.3f, 50, -1.2f, NAN, 0},
        {"landed, slow up", 50, 0.7f, 50, 1.2f, NAN, 0},
        {"too fast", 50, 1.3f, 50, -1.3f, NAN, 1},
        {"one side point only", 50, 2.0f, 50, -0.1f, 1.2f, 1},
        {"in the air", 50, 1.5f, 50, -5.0f, NAN, 2},
        {"passed through the ground", 50, -0.5f, 50, -3.0f, NAN, 1},
        {"one point through the ground", 50, 2.0f, 50, -0.5f, -2.0f, 1},
        {"start at the far edge", 50, 20.0f, 100, 0.0f, NAN, 2},
        {"at the far edge, on the ground", 50, 1.0f, 100, -9.0f, NAN, 1},
        {"off the map, far below", -20, -150.0f, 50, -9.0f, NAN, 2},
        {"off the map at the 126 strip", 99.8f, 0.5f, 99.8f, -1.0f, NAN, 2},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(prueba(c.x, c.y, c.z, c.vy, c.yIzq), c.esperado) << c.nombre;
}

// A fast step carries the craft from 0.5 above the ground to 1.5 below it:
// it must still be caught.
TEST_F(Colision, AStepThroughTheGroundIsACrash)
{
    EXPECT_EQ(prueba(30, 1.5f, 30, -3.0f), 2);
    EXPECT_EQ(prueba(30, -0.5f, 30, -3.0f), 1);
}

// The normals the lighting gets: straight up on the flat, tilted away from
// a slope, one-sided at the grid's edges, and turned toward a crater's
// middle on its walls.
TEST(TerrainNormal, FromTheSlopesAround)
{
    Terrain t("");
    EXPECT_TRUE(t.normal(60, 60) == vec(0, 1, 0));
    // Rising 0.4 a step along x (0.5 a unit): (-0.5, 1, 0) made unit.
    for (int i = 0; i < Terrain::kN; ++i)
        for (int j = 0; j < Terrain::kN; ++j)
            t.setAltura(i, j, 0.4f * static_cast<float>(i));
    const float k = 1 / std::sqrt(1.25f);
    for (int i : {0, 60, 125})
        EXPECT_TRUE(t.normal(i, 30) == vec(-0.5f * k, k, 0)) << i;

    Terrain c("");
    ASSERT_TRUE(c.boom(50, 0, 50)); // centre (63, 63), 10 deep
    EXPECT_TRUE(c.normal(63, 63) == vec(0, 1, 0));
    const CVector este = c.normal(68, 63), oeste = c.normal(58, 63), norte = c.normal(63, 68);
    EXPECT_LT(este.x, -0.5f); // the wall east of the middle faces west
    EXPECT_GT(oeste.x, 0.5f);
    EXPECT_LT(norte.z, -0.5f);
    EXPECT_NEAR(este.magnitude(), 1.0f, 1e-6f);
}

// The mesh of the display lists: every grid point once, the quads of the
// grid in 25 blocks of 25 x 25, each block's box round its points.
TEST(TerrainMalla, GridPointsQuadsAndBlocks)
{
    Terrain t("");
    numerar(t);
    Terrain::Malla m;
    t.construirMalla(m);
    ASSERT_EQ(m.posiciones.size(), 3u * 126 * 126);
    ASSERT_EQ(m.normales.size(), 3u * 126 * 126);
    ASSERT_EQ(m.texturas.size(), 2u * 126 * 126);
    ASSERT_EQ(m.indices.size(), 4u * 125 * 125);
    ASSERT_EQ(m.bloques.size(), 25u);
    // Vertex (i, j) at i * 126 + j: (0.8 i, height, 0.8 j), texture x / 125.
    const std::size_t k = 7 * 126 + 9;
    EXPECT_FLOAT_EQ(m.posiciones[3 * k], 5.6f);
    EXPECT_FLOAT_EQ(m.posiciones[3 * k + 1], 7.009f);
    EXPECT_FLOAT_EQ(m.posiciones[3 * k + 2], 7.2f);
    EXPECT_FLOAT_EQ(m.texturas[2 * k], 5.6f / 125);
    EXPECT_FLOAT_EQ(m.texturas[2 * k + 1], 7.2f / 125);
    // Each quad once, over the blocks in order; each block's quads inside
    // its box.
    std::vector<int> veces(125 * 125, 0);
    std::size_t siguiente = 0;
    for (const Terrain::Bloque& b : m.bloques) {
        EXPECT_EQ(b.primero, siguiente);
        EXPECT_EQ(b.cuenta, 4u * 25 * 25);
        siguiente = b.primero + b.cuenta;
        for (std::size_t q = b.primero; q < b.primero + b.cuenta; q += 4) {
            const int i = static_cast<int>(m.indices[q] / 126), j = static_cast<int>(m.indices[q] % 126);
            EXPECT_EQ(m.indices[q + 1], m.indices[q] + 1);
            EXPECT_EQ(m.indices[q + 2], m.indices[q] + 127);
            EXPECT_EQ(m.indices[q + 3], m.indices[q] + 126);
            ++veces[i * 125 + j];
            for (std::size_t c = q; c < q + 4; ++c) {
                const float* p = &m.posiciones[3 * m.indices[c]];
                EXPECT_TRUE(p[0] >= b.x0 && p[0] <= b.x1 && p[1] >= b.y0 && p[1] <= b.y1 && p[2] >= b.z0 &&
                            p[2] <= b.z1);
            }
        }
    }
    EXPECT_EQ(std::count(veces.begin(), veces.end(), 1), 125 * 125);
    // The last block: quads 100-124 both ways, its box from 80 to 100 and
    // the heights of its points (i + j / 1000).
    const Terrain::Bloque& ultimo = m.bloques.back();
    EXPECT_FLOAT_EQ(ultimo.x0, 80.0f);
    EXPECT_FLOAT_EQ(ultimo.x1, 100.0f);
    EXPECT_FLOAT_EQ(ultimo.y0, 100.1f);
    EXPECT_FLOAT_EQ(ultimo.y1, 125.125f);
}

// Writes an image of the given bit depth as PNG into memory.
std::vector<std::uint8_t> pngEnMemoria(int bpp)
{
    Bitmap b(FreeImage_Allocate(16, 16, bpp));
    if (bpp == 8) {
        RGBQUAD* paleta = FreeImage_GetPalette(b.get());
        for (int k = 0; k < 256; ++k)
            paleta[k].rgbRed = paleta[k].rgbGreen = paleta[k].rgbBlue = static_cast<BYTE>(k);
        for (unsigned y = 0; y < 16; ++y)
            for (unsigned x = 0; x < 16; ++x) {
                BYTE v = 128;
                FreeImage_SetPixelIndex(b.get(), x, y, &v);
            }
    } else {
        RGBQUAD q{};
        q.rgbRed = 128;
        for (unsigned y = 0; y < 16; ++y)
            for (unsigned x = 0; x < 16; ++x)
                FreeImage_SetPixelColor(b.get(), x, y, &q);
    }
    FIMEMORY* mem = FreeImage_OpenMemory();
    FreeImage_SaveToMemory(FIF_PNG, b.get(), mem, 0);
    BYTE* datos = nullptr;
    DWORD tam = 0;
    FreeImage_AcquireMemory(mem, &datos, &tam);
    std::vector<std::uint8_t> v(datos, datos + tam);
    FreeImage_CloseMemory(mem);
    return v;
}

TEST(TerrainMap, TwentyFourBitMapGivesHeights)
{
    const auto png = pngEnMemoria(24);
    Terrain t("");
    std::ostringstream out, err;
    EXPECT_TRUE(t.leerMapaMemoria(png.data(), png.size(), out, err));
    EXPECT_EQ(out.str(), "TAMANO DE LA MATRIZ DE ALTURAS: 126\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_FLOAT_EQ(t.altura(40, 40), 2.0f);
}

// An 8-bit map has no red byte to read: the flat terrain is reported.
TEST(TerrainMap, EightBitMapIsReportedFlat)
{
    const auto png = pngEnMemoria(8);
    Terrain t("");
    std::ostringstream out, err;
    EXPECT_FALSE(t.leerMapaMemoria(png.data(), png.size(), out, err));
    EXPECT_EQ(err.str(), "El mapa de alturas no tiene colores de 24 o 32 bits que leer: el terreno queda plano\n");
    EXPECT_FLOAT_EQ(t.altura(40, 40), 0.0f);
}

TEST(TerrainMap, MissingOrBrokenMapIsReportedAndFlat)
{
    Terrain t("");
    t.setAltura(5, 5, 3.0f);
    std::ostringstream out, err;
    EXPECT_FALSE(t.leerMapa("/nonexistent/defaulImgGen.png", out, err));
    EXPECT_EQ(err.str(), "[Image Error]: /nonexistent/defaulImgGen.png: No such file or directory\n"
                         "No se puede cargar el archivo de textura al terrain\n");
    EXPECT_EQ(out.str(), "TAMANO DE LA MATRIZ DE ALTURAS: 126\n");
    EXPECT_FLOAT_EQ(t.altura(5, 5), 0.0f);

    std::ostringstream out2, err2;
    EXPECT_FALSE(t.leerMapa("/nonexistent/mapa.xyz", out2, err2));
    EXPECT_EQ(err2.str(), "No se puede cargar el archivo de textura por defecto"
                          "No se puede cargar el archivo de textura al terrain\n");

    auto png = pngEnMemoria(24);
    png.resize(png.size() / 2);
    std::ostringstream out3, err3;
    EXPECT_FALSE(t.leerMapaMemoria(png.data(), png.size(), out3, err3));
    EXPECT_NE(err3.str().find("No se puede cargar el archivo de textura al terrain\n"), std::string::npos);
}

} // namespace
