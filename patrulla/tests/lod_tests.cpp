// The terrain's levels of detail: grid lines, errors, coarse attributes,
// edges drawn once, skirts, the refresh after a crater and the choice of
// level per block.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "TerrenoLOD.h"
#include "apoyo.h"

namespace {

TEST(Lod, LineasDeCadaNivel) {
    const std::vector<int> l5 = lineasNivel(5);
    ASSERT_EQ(l5.size(), 26u);
    EXPECT_EQ(l5[1], 32);
    EXPECT_EQ(l5[24], 768);
    EXPECT_EQ(l5[25], 799);
    const std::vector<int> l1 = lineasNivel(1);
    ASSERT_EQ(l1.size(), 401u);
    EXPECT_EQ(l1[399], 798);
    EXPECT_EQ(l1[400], 799);
    EXPECT_EQ(lineasNivel(0).size(), 800u);
}

// One terrain shared by the tests that only read it.
class LodPico : public ::testing::Test {
protected:
    // Flat at height 0 with one vertex (100, 100) at height 1.
    static void SetUpTestSuite() {
        img_ = imagenPlana(48);
        img_.byte(100, 100) = 78;
        lod_.construir(img_);
    }
    static TerrenoImagen img_;
    static TerrenoLOD lod_;
};
TerrenoImagen LodPico::img_;
TerrenoLOD LodPico::lod_;

TEST_F(LodPico, ErrorDeCadaNivel) {
    // Vertex 100 stands on the grid of steps 2 and 4: the coarse surface
    // keeps the peak but widens it, missing by half and by three quarters
    // beside it; from step 8 on the peak is gone.
    const Bloque& b = lod_.bloques[3 * kBloquesLado + 3];
    ASSERT_EQ(b.c0, 96);
    ASSERT_EQ(b.r1, 128);
    const float esperado[kNiveles] = {0.0f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f};
    for (int k = 0; k < kNiveles; ++k)
        EXPECT_NEAR(b.error[static_cast<size_t>(k)], esperado[k], 1e-5f) << k;
    EXPECT_NEAR(b.max[1], 1.0f, 1e-5f);
    EXPECT_NEAR(b.min[1], 0.0f, 1e-6f);
    EXPECT_NEAR(b.escalon[0], 1.0f, 1e-5f);
    EXPECT_NEAR(b.escalon[1], 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(b.min[0], 96 / 20.0f);
    EXPECT_FLOAT_EQ(b.min[2], -128 / 20.0f);
    for (size_t i = 0; i < lod_.bloques.size(); ++i) {
        if (i != 3 * kBloquesLado + 3) {
            ASSERT_EQ(lod_.bloques[i].error[kNiveles - 1], 0.0f) << i;
        }
    }
    // Skirts reach under the block's own coarsest error and its deepest
    // neighbour's, a hundredth more.
    EXPECT_NEAR(b.falda, 1.01f, 1e-5f);
    EXPECT_NEAR(lod_.bloques[2 * kBloquesLado + 3].falda, 1.01f, 1e-5f);
    EXPECT_NEAR(lod_.bloques[2 * kBloquesLado + 2].falda, 0.01f, 1e-6f);
}

TEST_F(LodPico, LasAristasUnidasMidenSuDesvio) {
    // Joined from the block's corner (96), vertex 100 ends edges of 2 and
    // 4 cells, which rise by its whole height and miss the vertex beside
    // it (99) by a half and by three quarters; inside an edge of 8 cells
    // (96 .. 104), which stays flat, it is missed by 1. Along the rows and
    // the columns alike.
    const Bloque& b = lod_.bloques[3 * kBloquesLado + 3];
    const float desvio[kUniones] = {0.0f, 0.5f, 0.75f, 1.0f}, subida[kUniones] = {1.0f, 1.0f, 1.0f, 0.0f};
    for (size_t d = 0; d < 2; ++d)
        for (size_t u = 0; u < kUniones; ++u) {
            EXPECT_NEAR(b.desvio[d][u], desvio[u], 1e-5f) << d << " " << u;
            EXPECT_NEAR(b.subida[d][u], subida[u], 1e-5f) << d << " " << u;
        }
    const Bloque& plano = lod_.bloques[4 * kBloquesLado + 3];
    for (size_t d = 0; d < 2; ++d)
        for (size_t u = 0; u < kUniones; ++u)
            ASSERT_EQ(plano.desvio[d][u] + plano.subida[d][u], 0.0f) << d << " " << u;
}

TEST_F(LodPico, LosVerticesGruesosLlevanLaMediaDeSusCeldas) {
    // Level 1, vertex (100, 100) takes the cells 99..100 each way, the four
    // the peak corners; level 3, vertex (96, 96) the cells 92..99, one of
    // them (99, 99).
    const float plano[3] = {48 / 256.0f, 48 / 256.0f, 1.0f};
    for (int k : {1, 3}) {
        const NivelLOD& n = lod_.niveles[static_cast<size_t>(k)];
        const int i = k == 1 ? 50 : 12;
        const size_t v = static_cast<size_t>(n.indiceRejilla(i, i));
        EXPECT_FLOAT_EQ(n.malla.posicion[v * 3], n.lineas[static_cast<size_t>(i)] / 20.0f);
        float sumaNormal[3] = {}, sumaColor[3] = {};
        int cuantas = 0;
        const int c0 = k == 1 ? 99 : 92, c1 = k == 1 ? 101 : 100;
        for (int c = c0; c < c1; ++c)
            for (int r = c0; r < c1; ++r) {
                const QuadTerreno q = quadTerreno(img_, c, r);
                for (int e = 0; e < 3; ++e) {
                    sumaNormal[e] += q.normal[e];
                    sumaColor[e] += q.color[e];
                }
                ++cuantas;
            }
        for (int e = 0; e < 3; ++e) {
            EXPECT_NEAR(n.malla.normal[v * 3 + e], sumaNormal[e] / cuantas, 1e-6f) << k << " " << e;
            EXPECT_NEAR(n.malla.color[v * 3 + e], sumaColor[e] / cuantas, 1e-6f) << k << " " << e;
        }
        // The mean of tilted normals is shorter than one: it lights as
        // their mean light does.
        const float largo = std::hypot(n.malla.normal[v * 3], n.malla.normal[v * 3 + 1], n.malla.normal[v * 3 + 2]);
        EXPECT_LT(largo, 1.0f);
        // Far from the peak, the flat values.
        const size_t lejos = static_cast<size_t>(n.indiceRejilla(static_cast<int>(n.lineas.size()) - 1, 0));
        EXPECT_NEAR(n.malla.normal[lejos * 3 + 1], 1.0f, 1e-6f);
        for (int e = 0; e < 3; ++e)
            EXPECT_FLOAT_EQ(n.malla.color[lejos * 3 + e], plano[e]);
    }
}

TEST_F(LodPico, CadaAristaUnaVezConLosValoresDeSuCuadro) {
    // Level 0's lines, for every pair of joins: every edge of the
    // 800 x 800 grid covered exactly once, by an edge along c (rows, at
    // most 2^uf cells) or along r (columns, at most 2^uc) from its first
    // vertex (c, r); that vertex reads (one column on) the values of quad
    // (c, r), clamped to the last quad. Joined, as many edges as the
    // blocks' lines cut into pieces of 2^u.
    const NivelLOD& n = lod_.niveles[0];
    // Edges of a line of 799 cells cut per block (24 of 32 cells, one of
    // 31); unjoined, 799.
    auto trozos = [](int u) { return 24 * ((32 + (1 << u) - 1) >> u) + ((31 + (1 << u) - 1) >> u); };
    for (int uf = 0; uf < kUniones; ++uf)
        for (int uc = 0; uc < kUniones; ++uc) {
            // Per vertex: how often its cell edge along c, and along r, is covered.
            std::vector<int> cubierta(2 * kLadoTerreno * kLadoTerreno, 0);
            size_t total = 0;
            for (size_t bi = 0; bi < lod_.bloques.size(); ++bi) {
                const Rango& r = n.aristas[bi][static_cast<size_t>(indiceUniones({uf, uc}))];
                ASSERT_EQ(r.cuantos % 2, 0u);
                for (std::uint32_t k = r.desde; k < r.desde + r.cuantos; k += 2) {
                    const int a = n.base[bi] + n.patrones[k], b = n.base[bi] + n.patrones[k + 1];
                    const int ca = a / kLadoTerreno, ra = a % kLadoTerreno;
                    const int cb = b / kLadoTerreno, rb = b % kLadoTerreno;
                    if (ra == rb) {
                        ASSERT_TRUE(cb > ca && cb - ca <= 1 << uf) << a << " " << b;
                        for (int c = ca; c < cb; ++c)
                            ++cubierta[static_cast<size_t>(indiceVertice(c, ra)) * 2];
                    } else {
                        ASSERT_TRUE(ca == cb && rb > ra && rb - ra <= 1 << uc) << a << " " << b;
                        for (int q = ra; q < rb; ++q)
                            ++cubierta[static_cast<size_t>(indiceVertice(ca, q)) * 2 + 1];
                    }
                    ++total;
                    if (uf + uc != 0 || a % 97 != 0)
                        continue; // the values of a sample of them
                    const QuadTerreno q =
                        quadTerreno(img_, std::min(ca, kCeldasTerreno - 1), std::min(ra, kCeldasTerreno - 1));
                    const size_t leido = static_cast<size_t>(a + kDesplazamientoLineas);
                    for (int e = 0; e < 3; ++e) {
                        ASSERT_EQ(n.malla.normal[leido * 3 + e], q.normal[e]) << ca << ", " << ra;
                        ASSERT_EQ(n.malla.color[leido * 3 + e], q.color[e]) << ca << ", " << ra;
                    }
                }
            }
            for (int c = 0; c < kLadoTerreno; ++c)
                for (int q = 0; q < kLadoTerreno; ++q) {
                    const size_t v = static_cast<size_t>(indiceVertice(c, q)) * 2;
                    ASSERT_EQ(cubierta[v], c < kCeldasTerreno ? 1 : 0) << "along c from " << c << ", " << q;
                    ASSERT_EQ(cubierta[v + 1], q < kCeldasTerreno ? 1 : 0) << "along r from " << c << ", " << q;
                }
            EXPECT_EQ(total, 800u * static_cast<size_t>(trozos(uf) + trozos(uc))) << uf << " " << uc;
        }
}

TEST_F(LodPico, LasFaldasCuelganBajoElLadoDelBloque) {
    // Level 2, block (3, 3), its side c = 128: 9 grid vertices, each with
    // a copy 1.01 lower; 8 segments of two triangles.
    const NivelLOD& n = lod_.niveles[2];
    const Rango& r = n.faldas[3 * kBloquesLado + 3][kDerecha];
    ASSERT_EQ(r.cuantos, 8u * 6u);
    for (std::uint32_t k = r.desde; k < r.desde + r.cuantos; k += 6) {
        const std::uint32_t arriba = n.indicesFalda[k], abajo = n.indicesFalda[k + 1];
        EXPECT_LT(arriba, static_cast<std::uint32_t>(n.verticesFalda));
        EXPECT_GE(abajo, static_cast<std::uint32_t>(n.verticesFalda));
        EXPECT_FLOAT_EQ(n.malla.posicion[arriba * 3], 128 / 20.0f);
        EXPECT_FLOAT_EQ(n.malla.posicion[abajo * 3], 128 / 20.0f);
        EXPECT_FLOAT_EQ(n.malla.posicion[arriba * 3 + 2], n.malla.posicion[abajo * 3 + 2]);
        EXPECT_NEAR(n.malla.posicion[arriba * 3 + 1] - n.malla.posicion[abajo * 3 + 1], 1.01f, 1e-5f);
    }
}

TEST(Lod, TrasUnCraterTodoComoSiSeConstruyeraDeNuevo) {
    // Craters in the middle, across block borders and at the terrain's
    // far corner: the refreshed levels equal levels built from scratch.
    TerrenoImagen img;
    for (int c = 0; c < kLadoTerreno; ++c)
        for (int r = 0; r < kLadoTerreno; ++r)
            img.byte(c, r) = static_cast<std::uint8_t>(60 + (c * 7 + r * 13) % 40);
    TerrenoLOD lod;
    lod.construir(img);
    for (const Vertex choque : {Vertex{20.0f, 0.0f, -20.0f}, Vertex{3.2f, 0.0f, -9.6f}, Vertex{39.9f, 0.0f, -39.9f}}) {
        tallarCrater(img, choque);
        const RegionBytes region = regionCrater(choque);
        lod.actualizar(img, region.c0, region.c1, region.r0, region.r1);
        TerrenoLOD nuevo;
        nuevo.construir(img);
        for (int k = 0; k < kNiveles; ++k) {
            const MallaTerreno& a = lod.niveles[static_cast<size_t>(k)].malla;
            const MallaTerreno& b = nuevo.niveles[static_cast<size_t>(k)].malla;
            ASSERT_EQ(a.posicion, b.posicion) << k << " at " << choque.x;
            ASSERT_EQ(a.normal, b.normal) << k << " at " << choque.x;
            ASSERT_EQ(a.color, b.color) << k << " at " << choque.x;
        }
        for (size_t i = 0; i < lod.bloques.size(); ++i) {
            ASSERT_EQ(lod.bloques[i].error, nuevo.bloques[i].error) << i;
            ASSERT_EQ(lod.bloques[i].falda, nuevo.bloques[i].falda) << i;
            ASSERT_EQ(lod.bloques[i].min[1], nuevo.bloques[i].min[1]) << i;
            ASSERT_EQ(lod.bloques[i].desvio, nuevo.bloques[i].desvio) << i;
            ASSERT_EQ(lod.bloques[i].subida, nuevo.bloques[i].subida) << i;
        }
    }
}

TEST(Lod, LaRegionDeUnCrater) {
    // Cells 386..414 each way, and the bytes at their far corners.
    const RegionBytes r = regionCrater({20.0f, 0.0f, -20.0f});
    EXPECT_EQ(r.c0, 386);
    EXPECT_EQ(r.c1, 415);
    EXPECT_EQ(r.r0, 386);
    EXPECT_EQ(r.r1, 415);
    const RegionBytes borde = regionCrater({39.9f, 0.0f, -0.2f});
    EXPECT_EQ(borde.c0, 784);
    EXPECT_EQ(borde.c1, 799);
    EXPECT_EQ(borde.r0, 0);
    EXPECT_EQ(borde.r1, 19);
    const RegionBytes fuera = regionCrater({std::nanf(""), 0.0f, -1.0f});
    EXPECT_GT(fuera.c0, fuera.c1);
}

// ---------------------------------------------------------------- choosing

using Matriz4 = std::array<float, 16>;

Matriz4 producto(const Matriz4& a, const Matriz4& b) {
    Matriz4 r{};
    for (int c = 0; c < 4; ++c)
        for (int f = 0; f < 4; ++f)
            for (int k = 0; k < 4; ++k)
                r[static_cast<size_t>(c * 4 + f)] += a[static_cast<size_t>(k * 4 + f)] * b[static_cast<size_t>(c * 4 + k)];
    return r;
}

// gluPerspective(60, 4/3, 0.1, 100) and gluLookAt(eye, centre, up y).
VistaTerreno vista(const float ojo[3], const float centro[3], bool lineas, bool niebla) {
    const float f = 1.0f / std::tan(30.0f * 3.14159265f / 180.0f), n = 0.1f, l = 100.0f;
    const Matriz4 p = {f / (4.0f / 3.0f), 0, 0, 0, 0, f, 0, 0, 0, 0, (l + n) / (n - l), -1, 0, 0, 2 * l * n / (n - l), 0};
    float d[3] = {centro[0] - ojo[0], centro[1] - ojo[1], centro[2] - ojo[2]};
    const float ld = std::hypot(d[0], d[1], d[2]);
    for (float& x : d)
        x /= ld;
    // s = d x up, u = s x d.
    float s[3] = {-d[2], 0, d[0]};
    const float ls = std::hypot(s[0], s[2]);
    s[0] /= ls, s[2] /= ls;
    const float u[3] = {s[1] * d[2] - s[2] * d[1], s[2] * d[0] - s[0] * d[2], s[0] * d[1] - s[1] * d[0]};
    Matriz4 m = {s[0], u[0], -d[0], 0, s[1], u[1], -d[1], 0, s[2], u[2], -d[2], 0, 0, 0, 0, 1};
    for (int i = 0; i < 3; ++i)
        m[static_cast<size_t>(12 + i)] = -(m[static_cast<size_t>(i)] * ojo[0] + m[static_cast<size_t>(4 + i)] * ojo[1] +
                                          m[static_cast<size_t>(8 + i)] * ojo[2]);
    VistaTerreno v;
    v.clip = producto(p, m);
    v.modelo = m;
    v.focal = 240.0f * f;
    v.lineas = lineas;
    v.niebla = niebla;
    return v;
}

class LodOndulado : public ::testing::Test {
protected:
    // Gentle waves, a step of at most 1 byte from one vertex to the next.
    static void SetUpTestSuite() {
        TerrenoImagen img;
        for (int c = 0; c < kLadoTerreno; ++c)
            for (int r = 0; r < kLadoTerreno; ++r)
                img.byte(c, r) = static_cast<std::uint8_t>(
                    std::lround(60 + 10 * std::sin(c / 25.0) + 10 * std::sin(r / 31.0)));
        lod_.construir(img);
    }
    static TerrenoLOD lod_;
};
TerrenoLOD LodOndulado::lod_;

std::int8_t nivelEn(const std::vector<std::int8_t>& n, float x, float z) {
    const int bc = static_cast<int>(x * 20) / kBloque, br = static_cast<int>(-z * 20) / kBloque;
    return n[static_cast<size_t>(bc * kBloquesLado + br)];
}

TEST_F(LodOndulado, VistaDeAterrizaje) {
    // The chase view from 7 units behind a craft 2 units up, looking
    // along -z: nothing behind the eye; in line mode the grid near the eye
    // as lines, the far ground filled; filled, coarser with distance.
    const float ojo[3] = {22.5f, 2.2f, -13.0f}, centro[3] = {22.5f, 2.2f, -20.0f};
    const std::vector<std::int8_t> lineas = elegirNiveles(lod_.bloques, vista(ojo, centro, true, false));
    const std::vector<std::int8_t> relleno = elegirNiveles(lod_.bloques, vista(ojo, centro, false, false));
    EXPECT_EQ(nivelEn(lineas, 22.5f, -5.0f), kNoDibujar);
    EXPECT_EQ(nivelEn(relleno, 22.5f, -5.0f), kNoDibujar);
    EXPECT_EQ(nivelEn(lineas, 2.0f, -15.0f), kNoDibujar); // beside the view
    EXPECT_EQ(nivelEn(lineas, 22.5f, -15.0f), kLineas);
    EXPECT_EQ(nivelEn(relleno, 22.5f, -15.0f), 0);
    EXPECT_GE(nivelEn(lineas, 22.5f, -39.0f), 1);
    int anterior = 0;
    for (float z = -16.5f; z > -40.0f; z -= 1.6f) {
        const int k = nivelEn(relleno, 22.5f, z);
        EXPECT_GE(k, anterior) << z;
        anterior = k;
    }
    EXPECT_GE(anterior, 2);
}

TEST_F(LodPico, LasUnionesSegunLaVista) {
    // Eye 2.2 over the flat ground looking along -z at the peak's block
    // (x 4.8 .. 6.4, z -4.8 .. -6.4) and its flat neighbour (x 6.4 .. 8).
    // Near, an edge along x spans 4.3 pixels and none join; along z they
    // lie foreshortened and join by 2. Far, the flat block's edges join by
    // 8 (0.4 units, 5.8 pixels). Joined edges by the peak would miss a
    // vertex by half a unit at least, over 5 pixels even from 35 units
    // away: none join there. Behind the eye, none.
    struct Caso {
        float ojoZ;
        std::array<int, 2> pico, plano;
    };
    const Caso casos[] = {
        {0.0f, {0, 0}, {0, 1}},
        {30.0f, {0, 0}, {3, 3}},
        {-7.0f, {0, 0}, {0, 0}},
    };
    for (const Caso& c : casos) {
        const float ojo[3] = {6.4f, 2.2f, c.ojoZ}, centro[3] = {6.4f, 2.2f, c.ojoZ - 7.0f};
        const VistaTerreno v = vista(ojo, centro, true, false);
        EXPECT_EQ(elegirUniones(lod_.bloques[3 * kBloquesLado + 3], v), c.pico) << c.ojoZ;
        EXPECT_EQ(elegirUniones(lod_.bloques[4 * kBloquesLado + 3], v), c.plano) << c.ojoZ;
    }
}

TEST_F(LodOndulado, LaNieblaTapaLoLejano) {
    // Fog covers all from an eye depth of 25: those blocks are left out,
    // nearer ones drawn as without fog.
    const float ojo[3] = {22.5f, 2.2f, -1.0f}, centro[3] = {22.5f, 2.2f, -8.0f};
    const std::vector<std::int8_t> con = elegirNiveles(lod_.bloques, vista(ojo, centro, true, true));
    const std::vector<std::int8_t> sin = elegirNiveles(lod_.bloques, vista(ojo, centro, true, false));
    EXPECT_EQ(nivelEn(con, 22.5f, -27.5f), kNoDibujar);
    EXPECT_NE(nivelEn(sin, 22.5f, -27.5f), kNoDibujar);
    EXPECT_EQ(nivelEn(con, 22.5f, -20.0f), nivelEn(sin, 22.5f, -20.0f));
    EXPECT_NE(nivelEn(con, 22.5f, -20.0f), kNoDibujar);
}

TEST_F(LodOndulado, ElFocoDeLaNaveSeDibujaEntero) {
    // The top view sees the ground from about 30 units: coarse, except
    // under the craft's spot light (3 units up: a circle of 1.8).
    const float ojo[3] = {15.0f, 28.0f, -28.0f}, centro[3] = {20.0f, 0.0f, -20.0f};
    VistaTerreno v = vista(ojo, centro, false, false);
    EXPECT_GE(nivelEn(elegirNiveles(lod_.bloques, v), 22.0f, -20.0f), 2);
    v.foco[0] = 22.0f, v.foco[1] = 3.0f, v.foco[2] = -20.0f;
    const std::vector<std::int8_t> n = elegirNiveles(lod_.bloques, v);
    EXPECT_EQ(nivelEn(n, 22.0f, -20.0f), 0);
    EXPECT_GE(nivelEn(n, 30.0f, -20.0f), 2);
}

} // namespace
