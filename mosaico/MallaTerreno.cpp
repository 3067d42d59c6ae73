#include "MallaTerreno.h"

#include <cmath>
#include <limits>

#include "Alturas.h"

MallaTerreno construirMalla()
{
    MallaTerreno m;
    if (!alturas::hayGrid())
        return m;
    const int n = MallaTerreno::kPuntos;
    const int N = alturas::kFilas;
    const float c = alturas::kCelda;
    m.posicion.resize(static_cast<size_t>(n) * n);
    m.s.resize(m.posicion.size());
    m.t.resize(m.posicion.size());
    m.normal.resize(m.posicion.size());
    for (int l = 0; l < n; ++l)
        for (int k = 0; k < n; ++k) {
            const size_t e = static_cast<size_t>(l) * n + k;
            m.posicion[e] = {c * l, alturas::punto(l, k), c * k};
            m.s[e] = l / 128.0f;
            m.t[e] = k / 128.0f;
        }
    auto g = [](int l, int k) { return alturas::punto(l, k); };
    for (int l = 0; l < N; ++l)
        for (int k = 0; k < N; ++k) {
            const float h = g(l, k);
            const Vector P = k + 1 < N ? Vector(0, g(l, k + 1) - h, c) : Vector(0, g(l, 0) - h, 0);
            const Vector X = l + 1 < N ? Vector(c, g(l + 1, k) - h, 0) : Vector(0, g(0, k) - h, 0);
            const Vector Q = k > 0 ? Vector(0, g(l, k - 1) - h, -c) : Vector(0, g(l, N - 1) - h, 0);
            const Vector Y = l > 0 ? Vector(-c, g(l - 1, k) - h, 0) : Vector(0, g(N - 1, k) - h, 0);
            m.normal[static_cast<size_t>(l) * n + k] =
                normalizado(cruz(P, X) + cruz(X, Q) + cruz(Q, Y) + cruz(Y, P));
        }
    for (int l = 0; l < n; ++l)
        for (int k = 0; k < n; ++k)
            if (l == N || k == N)
                m.normal[static_cast<size_t>(l) * n + k] = m.normal[static_cast<size_t>(l % N) * n + k % N];
    return m;
}

bool esPad(int fila, int columna)
{
    return fila >= alturas::kPadFila0 && fila <= alturas::kPadFila1 && columna >= alturas::kPadCol0 &&
           columna <= alturas::kPadCol1;
}

long long primerTile(float coordenada)
{
    if (!std::isfinite(coordenada))
        return -1;
    const double t = std::trunc(static_cast<double>(coordenada));
    const double limite = static_cast<double>(std::numeric_limits<long long>::max() / 2);
    const long long k = static_cast<long long>(std::fmax(-limite, std::fmin(limite, t)));
    if (k < 0)
        return -(-k / kTamTile) - 2;
    return k / kTamTile - 1;
}

bool debeReconstruir(const Vector& c, const Vector& ultimo)
{
    return !(longitud(c - ultimo) < kDistanciaReconstruir);
}
