// The height table, crater carving and the terrain mesh.
#include <gtest/gtest.h>

#include <cmath>

#include "Terreno.h"
#include "apoyo.h"

namespace {

TEST(Alturas, Byte48DaCeroYSusNormalesApuntanArriba) {
    // Height is (byte - 48) / 30, so 48 is ground level and the whole image lies flat at zero.
    const TerrenoImagen img = imagenPlana(48);
    Posiciones p;
    llenarPosiciones(img, p);
    EXPECT_NEAR(p.at(0, 0), 0.0f, 1e-6f);
    EXPECT_NEAR(p.at(400, 400), 0.0f, 1e-6f);
    const QuadTerreno q = quadTerreno(img, 10, 20);
    EXPECT_NEAR(q.y1, 0.0f, 1e-6f);
    EXPECT_NEAR(q.normal[0], 0.0f, 1e-6f);
    EXPECT_NEAR(q.normal[1], 1.0f, 1e-6f);
    EXPECT_NEAR(q.normal[2], 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(q.color[0], 48.0f / 256.0f);
    EXPECT_FLOAT_EQ(q.color[2], 1.0f);
    // A cell is 0.05 wide. Columns grow along x and rows along negative z, so cell (10, 20) starts
    // at (0.5, -1).
    EXPECT_FLOAT_EQ(q.x1, 0.5f);
    EXPECT_FLOAT_EQ(q.x2, 0.55f);
    EXPECT_FLOAT_EQ(q.z1, -1.0f);
    EXPECT_FLOAT_EQ(q.z2, -1.05f);
}

TEST(Alturas, LimitesDelByte) {
    // (0 - 48) / 30 is -1.6 and (255 - 48) / 30 is 6.9, which are the lowest and highest ground a
    // byte can hold.
    EXPECT_NEAR(alturaByte(0), -1.6f, 1e-6f);
    EXPECT_NEAR(alturaByte(255), 6.9f, 1e-5f);
    EXPECT_NEAR(alturaByte(90), 1.4f, 1e-6f);
}

TEST(Alturas, LaUltimaFilaYColumnaSeLlenan) {
    TerrenoImagen img = imagenPlana(48);
    // There are 799 cells a side but 800 vertices, so a loop over cells would miss the last row
    // and column.
    img.byte(799, 10) = 90;
    img.byte(10, 799) = 120;
    Posiciones p;
    // No byte gives a height of -7, so an entry left unfilled shows up in the checks.
    p.v.assign(p.v.size(), -7.0f);
    llenarPosiciones(img, p);
    EXPECT_NEAR(p.at(799, 10), 1.4f, 1e-6f);
    EXPECT_NEAR(p.at(10, 799), 2.4f, 1e-6f);
    EXPECT_NEAR(p.at(799, 799), 0.0f, 1e-6f);
}

TEST(Alturas, LaConsultaFueraDelTerrenoLeeElBorde) {
    Posiciones p = posicionesPlanas(48);
    p.at(0, 0) = 1.0f;
    p.at(799, 799) = 2.0f;
    p.at(799, 0) = 3.0f;
    // Each axis is limited on its own: x below 0 reads column 0, and z above 0 reads row 0.
    EXPECT_FLOAT_EQ(p.alturaEn(-3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(p.alturaEn(45.0f, -45.0f), 2.0f);
    EXPECT_FLOAT_EQ(p.alturaEn(39.99f, -0.01f), 3.0f);
    // Points too far for a cell number, or not numbers at all.
    EXPECT_FLOAT_EQ(p.alturaEn(3e35f, -3e35f), 2.0f);
    EXPECT_FLOAT_EQ(p.alturaEn(-3e35f, 3e35f), 1.0f);
    EXPECT_FLOAT_EQ(p.alturaEn(std::nanf(""), std::nanf("")), 1.0f);
    // trunc(21.3 * 20) = 426, trunc(19.96 * 20) = 399.
    p.at(426, 399) = 4.0f;
    EXPECT_FLOAT_EQ(p.alturaEn(21.3f, -19.96f), 4.0f);
}

TEST(Crater, ProfundidadPorDistancia) {
    struct Caso {
        float x, y, h;
    };
    // The depths fit sqrt(200 - x*x - y*y) / 4. At (14, 1) that is sqrt(3) / 4 = 0.433. At (14, 2)
    // it is exactly zero, and beyond that the root would be negative, so the depth must stay 0.
    const Caso casos[] = {{0, 0, 3.5355f}, {14, 1, 0.433f}, {10, 10, 0.0f}, {14, 2, 0.0f}, {14, 14, 0.0f}};
    for (const Caso& c : casos)
        EXPECT_NEAR(funcionCuadratica(c.x, c.y), c.h, 1e-4f) << c.x << ", " << c.y;
}

TEST(Crater, CuatroCortesEnElCentro) {
    // The centre byte corners four cells at depths 3.5355, 3.5267 (twice)
    // and 3.5178: 100 goes to 96, 92, 88 and 84.
    std::uint8_t b = 100;
    const float cortes[] = {funcionCuadratica(0, 0), funcionCuadratica(1, 0), funcionCuadratica(0, 1),
                            funcionCuadratica(1, 1)};
    // The fraction is dropped after each cut: 100 - 3.5355 = 96.46 becomes 96, then 92.47 becomes
    // 92. Summing the four cuts first would give 85 and not 84.
    const int esperados[] = {96, 92, 88, 84};
    for (int k = 0; k < 4; ++k) {
        b = rebajarByte(b, cortes[k]);
        EXPECT_EQ(b, esperados[k]);
    }

    TerrenoImagen img = imagenPlana(100);
    tallarCrater(img, {20.0f, 5.0f, -20.0f}); // cell (400, 400)
    EXPECT_EQ(img.byte(400, 400), 84);
    EXPECT_EQ(img.byte(385, 400), 100); // 15 cells away: untouched
    // A second strike deepens it.
    tallarCrater(img, {20.0f, 5.0f, -20.0f});
    EXPECT_EQ(img.byte(400, 400), 68);
}

TEST(Crater, NuncaBajaDeCero) {
    // The cut is deeper than the byte's value. Without the floor at zero an unsigned byte would
    // wrap round to a high one and raise a peak in the crater.
    TerrenoImagen img = imagenPlana(2);
    tallarCrater(img, {20.0f, 0.0f, -20.0f});
    EXPECT_EQ(img.byte(400, 400), 0);
    EXPECT_EQ(rebajarByte(3, 3.0f), 0);
    EXPECT_EQ(rebajarByte(4, 3.0f), 1);
}

TEST(Crater, CercaDeLosBordesSoloTallaLoQueExiste) {
    struct Caso {
        float x, z;
        int c, r; // a byte inside the image that the crater lowers
    };
    // The strikes sit at the four corners of the terrain, where most of the crater falls outside
    // the image.
    const Caso casos[] = {{0.1f, -0.1f, 0, 0}, {39.95f, -39.95f, 799, 799}, {0.0f, -39.9f, 0, 799},
                          {39.9f, -0.0f, 799, 0}};
    for (const Caso& c : casos) {
        TerrenoImagen img = imagenPlana(200);
        tallarCrater(img, {c.x, 0.0f, c.z});
        EXPECT_LT(img.byte(c.c, c.r), 200) << c.x << ", " << c.z;
    }
    // A strike reported past the terrain changes nothing and writes nowhere.
    TerrenoImagen img = imagenPlana(200);
    // The points are off the terrain, too large for an int, and not numbers. None may be moved to
    // the nearest edge, as alturaEn does, or a crater would appear there.
    for (const Vertex& v : {Vertex{80.0f, 0.0f, 30.0f}, Vertex{3e35f, 0.0f, -3e35f},
                            Vertex{std::nanf(""), 0.0f, std::nanf("")}})
        tallarCrater(img, v);
    for (std::uint8_t b : img.bytes)
        ASSERT_EQ(b, 200);
}

TEST(Malla, CadaQuadTomaSusValoresDeSuUltimaEsquina) {
    TerrenoImagen img = imagenPlana(48);
    // The pattern makes neighbouring bytes differ, so a value taken from the wrong cell would
    // show.
    for (int c = 0; c < kLadoTerreno; ++c)
        for (int r = 0; r < kLadoTerreno; ++r)
            img.byte(c, r) = static_cast<std::uint8_t>((c * 7 + r * 13) % 256);
    const MallaTerreno m = mallaTerreno(img);
    // 798 is the last cell on either axis, since its far corner is vertex 799.
    const int celdas[][2] = {{0, 0}, {5, 9}, {798, 798}, {300, 0}, {0, 798}};
    for (const auto& cr : celdas) {
        const QuadTerreno q = quadTerreno(img, cr[0], cr[1]);
        // A cell's normal and colour are stored at vertex (c + 1, r), so that one vertex serves
        // one cell. Positions are shared by neighbouring cells.
        const size_t i = static_cast<size_t>(indiceVertice(cr[0] + 1, cr[1]));
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(m.normal[i * 3 + k], q.normal[k]);
            EXPECT_EQ(m.color[i * 3 + k], q.color[k]);
        }
        // Corners: (x1, y1, z1) is vertex (c, r); (x2, y3, z2) is (c + 1, r + 1).
        const size_t a = static_cast<size_t>(indiceVertice(cr[0], cr[1]));
        const size_t b = static_cast<size_t>(indiceVertice(cr[0] + 1, cr[1] + 1));
        EXPECT_EQ(m.posicion[a * 3], q.x1);
        EXPECT_EQ(m.posicion[a * 3 + 1], q.y1);
        EXPECT_EQ(m.posicion[a * 3 + 2], q.z1);
        EXPECT_EQ(m.posicion[b * 3], q.x2);
        EXPECT_EQ(m.posicion[b * 3 + 1], q.y3);
        EXPECT_EQ(m.posicion[b * 3 + 2], q.z2);
    }
    // Texture coordinates: 0.005 a cell, about four repeats across.
    EXPECT_EQ(m.textura[0], 0.0f);
    EXPECT_NEAR(m.textura[static_cast<size_t>(indiceVertice(799, 799)) * 2], 3.995f, 1e-3f);
    EXPECT_NEAR(m.textura[static_cast<size_t>(indiceVertice(799, 799)) * 2 + 1], 3.995f, 1e-3f);
}

} // namespace
