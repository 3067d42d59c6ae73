#include "Terreno.h"

#include <algorithm>
#include <cmath>

namespace {

// A cell number, trunc(v), held in 0..799 (so far or broken values, too
// large for an int, read the edge).
int celdaAcotada(float v) {
    if (!(v > 0.0f)) // negative, or not a number
        return 0;
    if (v >= kLadoTerreno - 1)
        return kLadoTerreno - 1;
    return static_cast<int>(v);
}

} // namespace

float alturaByte(std::uint8_t b) { return b / 30.0f - 1.6f; }

float Posiciones::alturaEn(float x, float z) const {
    return at(celdaAcotada(x * 20.0f), celdaAcotada(-z * 20.0f));
}

void llenarPosiciones(const TerrenoImagen& img, Posiciones& pos) {
    for (int c = 0; c < kLadoTerreno; ++c)
        for (int r = 0; r < kLadoTerreno; ++r)
            pos.at(c, r) = alturaByte(img.byte(c, r));
}

float funcionCuadratica(float x, float y) {
    return std::sqrt(std::max(0.0f, 200.0f - x * x - y * y)) / 4.0f;
}

std::uint8_t rebajarByte(std::uint8_t b, float h) {
    if (b > h)
        return static_cast<std::uint8_t>(static_cast<int>(b - h));
    return 0;
}

namespace {

// The crater's centre cell, trunc(x * 20) and trunc(-z * 20); false for a
// strike far outside the terrain (or not a number), which carves nothing.
bool centroCrater(const Vertex& choque, int& mX, int& mZ) {
    const float fx = choque.x * 20.0f, fz = choque.z * -20.0f;
    if (!(std::fabs(fx) < 1e6f) || !(std::fabs(fz) < 1e6f))
        return false;
    mX = static_cast<int>(fx);
    mZ = static_cast<int>(fz);
    return true;
}

const int kRadioCrater = 14; // cells each side of the centre

} // namespace

void tallarCrater(TerrenoImagen& img, const Vertex& choque) {
    int mX = 0, mZ = 0;
    if (!centroCrater(choque, mX, mZ))
        return;
    for (int i = mX - kRadioCrater; i <= mX + kRadioCrater; ++i) {
        for (int j = mZ - kRadioCrater; j <= mZ + kRadioCrater; ++j) {
            // A cell needs all four corners inside the image.
            if (i < 0 || j < 0 || i >= kCeldasTerreno || j >= kCeldasTerreno)
                continue;
            const float h = funcionCuadratica(static_cast<float>(std::abs(mX - i)),
                                              static_cast<float>(std::abs(mZ - j)));
            img.byte(i, j) = rebajarByte(img.byte(i, j), h);
            img.byte(i, j + 1) = rebajarByte(img.byte(i, j + 1), h);
            img.byte(i + 1, j + 1) = rebajarByte(img.byte(i + 1, j + 1), h);
            img.byte(i + 1, j) = rebajarByte(img.byte(i + 1, j), h);
        }
    }
}

RegionBytes regionCrater(const Vertex& choque) {
    RegionBytes r;
    int mX = 0, mZ = 0;
    if (!centroCrater(choque, mX, mZ))
        return r;
    // Cells mX - 14 .. mX + 14 inside 0..798, and the bytes at their far
    // corners one further on.
    const int c0 = std::max(mX - kRadioCrater, 0), c1 = std::min(mX + kRadioCrater, kCeldasTerreno - 1);
    const int r0 = std::max(mZ - kRadioCrater, 0), r1 = std::min(mZ + kRadioCrater, kCeldasTerreno - 1);
    if (c0 > c1 || r0 > r1)
        return r;
    return {c0, c1 + 1, r0, r1 + 1};
}

QuadTerreno quadTerreno(const TerrenoImagen& img, int c, int r) {
    QuadTerreno q{};
    const std::uint8_t b1 = img.byte(c, r), b2 = img.byte(c, r + 1);
    const std::uint8_t b3 = img.byte(c + 1, r + 1), b4 = img.byte(c + 1, r);
    q.y1 = alturaByte(b1);
    q.y2 = alturaByte(b2);
    q.y3 = alturaByte(b3);
    q.y4 = alturaByte(b4);
    q.x1 = c / 20.0f;
    q.x2 = (c + 1) / 20.0f;
    q.z1 = -r / 20.0f;
    q.z2 = -(r + 1) / 20.0f;
    // b x a with a = (0, y2 - y1, -0.05) and b = (0.05, y3 - y1, -0.05).
    float n[3] = {0.05f * (q.y2 - q.y3), 0.05f * 0.05f, 0.05f * (q.y2 - q.y1)};
    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (int k = 0; k < 3; ++k)
        q.normal[k] = n[k] / len;
    q.color[0] = b1 / 256.0f;
    q.color[1] = b2 / 256.0f;
    q.color[2] = 1.0f;
    return q;
}

MallaTerreno mallaTerreno(const TerrenoImagen& img) {
    MallaTerreno m;
    const size_t n = static_cast<size_t>(kLadoTerreno) * kLadoTerreno;
    m.posicion.resize(n * 3);
    m.normal.resize(n * 3);
    m.color.resize(n * 3);
    m.textura.resize(n * 2);
    float s = 0.0f;
    for (int c = 0; c < kLadoTerreno; ++c) {
        float q = 0.0f;
        for (int r = 0; r < kLadoTerreno; ++r) {
            const size_t i = static_cast<size_t>(indiceVertice(c, r));
            m.posicion[i * 3] = c / 20.0f;
            m.posicion[i * 3 + 2] = -r / 20.0f;
            m.textura[i * 2] = s;
            m.textura[i * 2 + 1] = q;
            q += kPasoTextura;
        }
        s += kPasoTextura;
    }
    rellenarMalla(img, m, 0, kLadoTerreno);
    return m;
}

void rellenarMalla(const TerrenoImagen& img, MallaTerreno& m, int cDesde, int cHasta) {
    for (int c = std::max(cDesde, 0); c < std::min(cHasta, kLadoTerreno); ++c)
        for (int r = 0; r < kLadoTerreno; ++r) {
            const size_t i = static_cast<size_t>(indiceVertice(c, r));
            m.posicion[i * 3 + 1] = alturaByte(img.byte(c, r));
            // The quad this vertex closes (c - 1, r); the first column and
            // the last row close none and repeat their neighbour's values.
            const int qc = c > 0 ? c - 1 : 0;
            const int qr = r < kCeldasTerreno ? r : kCeldasTerreno - 1;
            const QuadTerreno t = quadTerreno(img, qc, qr);
            for (int k = 0; k < 3; ++k) {
                m.normal[i * 3 + k] = t.normal[k];
                m.color[i * 3 + k] = t.color[k];
            }
        }
}
