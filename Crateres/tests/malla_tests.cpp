// The ground's drawing arrays: the same quads, corners and normals as the
// land drawn cell by cell, and the boxes that let the view skip blocks; the
// stars' sphere.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "Esfera.h"
#include "Land.h"
#include "MallaSuelo.h"

namespace {

// A land of w x h grid points with uneven heights, cells of 2.
Land tierra(int w, int h)
{
    Alturas a(w, std::vector<float>(h));
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j)
            a[i][j] = std::sin(i * 0.7f) * 3 + std::cos(j * 0.4f) * 2 + i * 0.1f;
    Land l;
    l.setAlturas(a);
    l.setWidth(w);
    l.setHeight(h);
    l.setSquareDistance(2);
    l.createNormals();
    return l;
}

using Esquina = std::array<float, 6>; // position, normal
using Quad = std::array<Esquina, 4>;

// The quads the land draws one by one: cells i < w - 2, j < h - 2.
std::multiset<Quad> quadsCeldaACelda(const Land& l)
{
    std::multiset<Quad> q;
    auto esquina = [&](int i, int j) {
        const Point& n = l.getNormals()[i][j];
        return Esquina{i * l.getSquareDistance(), l.h(i, j), j * l.getSquareDistance(), -n.getX(), -n.getY(), -n.getZ()};
    };
    for (int i = 0; i < l.getWidth() - 2; ++i)
        for (int j = 0; j < l.getHeight() - 2; ++j)
            q.insert({esquina(i, j), esquina(i + 1, j), esquina(i + 1, j + 1), esquina(i, j + 1)});
    return q;
}

std::multiset<Quad> quadsDeLaMalla(const MallaSuelo& m)
{
    std::multiset<Quad> q;
    const auto& p = m.getPosiciones();
    const auto& n = m.getNormales();
    const auto& ind = m.getIndices();
    for (size_t k = 0; k < ind.size(); k += 4) {
        Quad quad;
        for (int c = 0; c < 4; ++c) {
            const size_t v = ind[k + c] * 3;
            quad[c] = {p[v], p[v + 1], p[v + 2], n[v], n[v + 1], n[v + 2]};
        }
        q.insert(quad);
    }
    return q;
}

TEST(MallaSuelo, LosMismosQuadsQueCeldaACelda)
{
    // Sides that are and are not whole blocks.
    for (auto [w, h] : {std::pair{3, 3}, std::pair{10, 10}, std::pair{20, 13}, std::pair{19, 27}}) {
        Land l = tierra(w, h);
        MallaSuelo m;
        m.construir(l);
        EXPECT_EQ(m.getPosiciones().size(), static_cast<size_t>((w - 1) * (h - 1) * 3)) << w << " x " << h;
        EXPECT_EQ(m.getIndices().size(), static_cast<size_t>((w - 2) * (h - 2) * 4)) << w << " x " << h;
        EXPECT_TRUE(quadsDeLaMalla(m) == quadsCeldaACelda(l)) << w << " x " << h;
        // Each block's box holds every corner of its quads.
        size_t cubiertos = 0;
        for (const MallaSuelo::Bloque& b : m.getBloques()) {
            cubiertos += b.cuantos;
            for (uint32_t k = b.primero; k < b.primero + b.cuantos; ++k)
                for (int e = 0; e < 3; ++e) {
                    const float c = m.getPosiciones()[m.getIndices()[k] * 3 + e];
                    EXPECT_GE(c, b.minimo[e]);
                    EXPECT_LE(c, b.maximo[e]);
                }
        }
        EXPECT_EQ(cubiertos, m.getIndices().size());
    }
}

TEST(MallaSuelo, SinCeldasQueDibujarNoHayNada)
{
    for (int lado : {0, 1, 2}) {
        Land l = tierra(std::max(lado, 1), std::max(lado, 1));
        MallaSuelo m;
        m.construir(l);
        EXPECT_TRUE(m.getIndices().empty()) << lado;
        EXPECT_TRUE(m.getBloques().empty()) << lado;
    }
}

TEST(MallaSuelo, UnCraterPideRehacerla)
{
    Land l = tierra(30, 30);
    MallaSuelo m;
    m.construir(l);
    m.marcar(l.getCambios());
    EXPECT_TRUE(m.alDia(l.getCambios()));
    l.actualizeNormals(2, 5, 2, 5);
    EXPECT_FALSE(m.alDia(l.getCambios()));
    l.setAlturas(l.getAlturas());
    EXPECT_FALSE(m.alDia(l.getCambios()));
}

// A perspective like the game's (45°, 4/3, 0.1 to 100) looking along -z
// from the origin, column-major.
std::array<float, 16> vistaDelJuego()
{
    const float f = 1 / std::tan(22.5f * 3.14159265f / 180), n = 0.1f, l = 100;
    return {f / (4.0f / 3), 0, 0, 0, 0, f, 0, 0, 0, 0, (l + n) / (n - l), -1, 0, 0, 2 * l * n / (n - l), 0};
}

TEST(MallaSuelo, CajasFueraDeLaVista)
{
    const auto m = vistaDelJuego();
    struct Caso {
        const char* nombre;
        std::array<float, 3> minimo, maximo;
        bool fuera;
    } casos[] = {
        {"delante", {-1, -1, -10}, {1, 1, -8}, false},
        {"detras", {-1, -1, 1}, {1, 1, 3}, true},
        {"mas alla del fondo", {-1, -1, -130}, {1, 1, -101}, true},
        {"cruza el fondo", {-1, -1, -120}, {1, 1, -90}, false},
        {"a la izquierda", {-60, -1, -12}, {-20, 1, -10}, true},
        {"cruza el borde izquierdo", {-60, -1, -12}, {-5, 1, -10}, false},
        {"debajo", {-1, -40, -12}, {1, -30, -10}, true},
        {"rodea la camara", {-5, -5, -5}, {5, 5, 5}, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(cajaFuera(m.data(), c.minimo.data(), c.maximo.data()), c.fuera) << c.nombre;
}

TEST(MallaSuelo, SoloLosBloquesALaVista)
{
    // The game's land: 128 x 128 points, cells of 2, centred on the origin at
    // height 20 below; the game's start view along -z takes some blocks.
    Land l = tierra(128, 128);
    MallaSuelo m;
    m.construir(l);
    auto clip = vistaDelJuego();
    // Land coordinates to the view: translate by the land's corner.
    const float x0 = -128, y0 = 20, z0 = -128;
    for (int r = 0; r < 4; ++r)
        clip[12 + r] += clip[r] * x0 + clip[4 + r] * y0 + clip[8 + r] * z0;
    std::vector<std::uint32_t> tramos;
    m.visibles(clip.data(), tramos);
    size_t dibujados = 0;
    for (size_t k = 0; k < tramos.size(); k += 2) {
        dibujados += tramos[k + 1];
        if (k > 0) { // runs are apart and in order
            EXPECT_GT(tramos[k], tramos[k - 2] + tramos[k - 1]);
        }
    }
    EXPECT_GT(dibujados, 0u);
    EXPECT_LT(dibujados, m.getIndices().size() / 4);
    // Every block left out lies wholly outside the view.
    for (const MallaSuelo::Bloque& b : m.getBloques()) {
        bool dentro = false;
        for (size_t k = 0; k < tramos.size(); k += 2)
            dentro = dentro || (b.primero >= tramos[k] && b.primero < tramos[k] + tramos[k + 1]);
        EXPECT_EQ(dentro, !cajaFuera(clip.data(), b.minimo, b.maximo));
    }
}

TEST(Esfera, AnillosCerradosYNormalesUnitarias)
{
    for (auto [cortes, pisos] : {std::pair{4, 4}, std::pair{8, 5}, std::pair{32, 32}}) {
        const Esfera e(0.5f, cortes, pisos);
        ASSERT_EQ(e.getAbanicoNorte().size(), static_cast<size_t>(cortes + 2));
        ASSERT_EQ(e.getAbanicoSur().size(), static_cast<size_t>(cortes + 2));
        ASSERT_EQ(e.getTiras().size(), static_cast<size_t>(pisos - 2));
        EXPECT_EQ(e.getAbanicoNorte()[0].p[2], 0.5f);
        EXPECT_EQ(e.getAbanicoSur()[0].p[2], -0.5f);
        std::vector<const Esfera::Vertice*> todos;
        for (const auto& v : e.getAbanicoNorte())
            todos.push_back(&v);
        for (const auto& v : e.getAbanicoSur())
            todos.push_back(&v);
        for (const auto& t : e.getTiras()) {
            ASSERT_EQ(t.size(), static_cast<size_t>(2 * (cortes + 1)));
            // The strip's last pair closes the ring on its first exactly.
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(t[0].p[k], t[t.size() - 2].p[k]);
                EXPECT_EQ(t[1].p[k], t[t.size() - 1].p[k]);
            }
            for (const auto& v : t)
                todos.push_back(&v);
        }
        for (const Esfera::Vertice* v : todos) {
            EXPECT_NEAR(std::sqrt(v->p[0] * v->p[0] + v->p[1] * v->p[1] + v->p[2] * v->p[2]), 0.5f, 1e-6f);
            EXPECT_NEAR(std::sqrt(v->n[0] * v->n[0] + v->n[1] * v->n[1] + v->n[2] * v->n[2]), 1.0f, 1e-6f);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(v->p[k], 0.5f * v->n[k], 1e-6f);
        }
    }
}

} // namespace
