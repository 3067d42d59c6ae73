#include "Alturas.h"

#include <algorithm>
#include <cmath>

namespace alturas {
namespace {

const int kPuntos = kFilas + 1;
std::vector<float> grid; // kPuntos x kPuntos, row-major by i

float& en(int i, int j) { return grid[static_cast<size_t>(i) * kPuntos + j]; }

// The cell under (x, z) and the position inside it. False where there is no
// grid or the position is not finite (a NaN or an infinity would otherwise
// index outside the grid). The indices are taken in double and wrapped
// before they become ints, so a huge position stays inside the grid too.
bool celda(float x, float z, int& I, int& J, float& u, float& w)
{
    if (grid.empty() || !std::isfinite(x) || !std::isfinite(z))
        return false;
    const double fx = static_cast<double>(x / kCelda);
    const double fz = static_cast<double>(z / kCelda);
    const double i = std::floor(fx);
    const double j = std::floor(fz);
    u = static_cast<float>(fx - i);
    w = static_cast<float>(fz - j);
    I = envolver(static_cast<long long>(std::fmod(i, kFilas)));
    J = envolver(static_cast<long long>(std::fmod(j, kFilas)));
    return true;
}

} // namespace

void construir(const std::vector<std::uint8_t>& valores)
{
    if (!grid.empty() || valores.size() < static_cast<size_t>(kLado) * kLado)
        return;
    grid.assign(static_cast<size_t>(kPuntos) * kPuntos, 0.0f);
    const int ult = kFilas - 1;
    for (int i = 0; i < kLado; ++i)
        for (int j = 0; j < kLado; ++j) {
            const float h = alturaDeValor(valores[static_cast<size_t>(i) * kLado + j]);
            en(i, j) = en(i, ult - j) = en(ult - i, j) = en(ult - i, ult - j) = h;
            if (i >= kPadFila0 && i <= kPadFila1 && j >= kPadCol0 && j <= kPadCol1)
                en(i, j) = en(kPadFila0, kPadCol0);
        }
    for (int i = 0; i < kFilas; ++i)
        en(i, kFilas) = en(i, 0);
    for (int j = 0; j < kFilas; ++j)
        en(kFilas, j) = en(0, j);
    en(kFilas, kFilas) = en(0, 0);
}

void borrar() { grid.clear(); }
bool hayGrid() { return !grid.empty(); }
float punto(int i, int j) { return grid.empty() ? kSinSuelo : en(i, j); }

int envolver(long long indice)
{
    long long r = indice % kFilas; // signed: -1 stays -1, then wraps to 99
    if (r < 0)
        r += kFilas;
    return static_cast<int>(r);
}

float interpolada(float x, float z)
{
    int I, J;
    float u, w;
    if (!celda(x, z, I, J, u, w))
        return kSinSuelo;
    return 0.25f * ((2 - u - w) * en(I, J) + (1 - u + w) * en(I, J + 1) +
                    (1 + u - w) * en(I + 1, J) + (u + w) * en(I + 1, J + 1));
}

float esquinaMayor(float x, float z)
{
    int I, J;
    float u, w;
    if (!celda(x, z, I, J, u, w))
        return kSinSuelo;
    return std::max({en(I, J), en(I, J + 1), en(I + 1, J), en(I + 1, J + 1)});
}

} // namespace alturas
