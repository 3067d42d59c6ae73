/*
 * Builds the ground tile that is repeated in every direction and picks which parts of it to draw.
 * construirMalla samples the height grid once, and bloquesDeMalla reduces the result to blocks
 * with their height range. For a camera position, primerTile gives the first of three tiles on
 * each axis, and piezasVisibles places every block in the nine tiles, drops those outside the view
 * and sorts the rest by distance. The functions keep no state between calls.
 */
#include "MallaTerreno.h"

#include <algorithm>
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
            // One cell advances 1/128, two texels of a 256-wide texture; the last point, l = 100,
            // gets 0.78125.
            m.s[e] = l / 128.0f;
            m.t[e] = k / 128.0f;
        }
    auto g = [](int l, int k) { return alturas::punto(l, k); };
    // The order of the cross products makes the normals point up. On flat ground, away from the
    // border, each of the four products is (0, c * c, 0), so the sum normalizes to (0, 1, 0).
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
    // This runs after the loop above because it copies finished normals. Point (100, 7) takes the
    // normal of (0, 7), so lighting shows no seam between tiles.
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
    // Half the range keeps the cast defined for huge coordinates, and leaves room for the later
    // product by kTamTile.
    const double limite = static_cast<double>(std::numeric_limits<long long>::max() / 2);
    const long long k = static_cast<long long>(std::fmax(-limite, std::fmin(limite, t)));
    // Integer division rounds toward zero, so negative values need one more step down. 250 gives
    // -1, hence tiles -1, 0 and 1; -250 gives -2, hence tiles -2, -1 and 0.
    if (k < 0)
        return -(-k / kTamTile) - 2;
    return k / kTamTile - 1;
}

bool debeReconstruir(const Vector& c, const Vector& ultimo)
{
    // Written as a negation so that a distance that is not a number also asks for a new choice.
    return !(longitud(c - ultimo) < kDistanciaReconstruir);
}

std::vector<Bloque> bloquesDeMalla(const MallaTerreno& m)
{
    std::vector<Bloque> bloques;
    if (m.posicion.empty())
        return bloques;
    for (int r = 0; r < kBloquesPorLado; ++r)
        for (int c = 0; c < kBloquesPorLado; ++c) {
            Bloque b;
            b.fila0 = r * kCeldasBloque;
            b.columna0 = c * kCeldasBloque;
            b.yMin = std::numeric_limits<float>::max();
            b.yMax = std::numeric_limits<float>::lowest();
            // Both ends are included, 11 x 11 points, because neighbouring blocks share their edge
            // points. Block (2, 3) covers rows 20 to 30 and columns 30 to 40.
            for (int l = b.fila0; l <= b.fila0 + kCeldasBloque; ++l)
                for (int k = b.columna0; k <= b.columna0 + kCeldasBloque; ++k) {
                    b.yMin = std::min(b.yMin, m.pos(l, k).y);
                    b.yMax = std::max(b.yMax, m.pos(l, k).y);
                }
            bloques.push_back(b);
        }
    return bloques;
}

Caja cajaDeBloque(const Bloque& b, float origenX, float origenZ)
{
    const float c = alturas::kCelda;
    const float lado = kCeldasBloque * c;
    Caja caja;
    caja.minimo = Vector(origenX + b.fila0 * c, b.yMin, origenZ + b.columna0 * c);
    caja.maximo = Vector(caja.minimo.x + lado, b.yMax, caja.minimo.z + lado);
    return caja;
}

float distanciaCuadrada(const Caja& c, const Vector& p)
{
    // Clamping each coordinate gives the box's nearest point: for a side from 0 to 100, an eye at
    // 130 is 30 away and one at 50 is 0 away.
    const Vector cerca(std::clamp(p.x, c.minimo.x, c.maximo.x), std::clamp(p.y, c.minimo.y, c.maximo.y),
                       std::clamp(p.z, c.minimo.z, c.maximo.z));
    const Vector d = cerca - p;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

float distanciaMaximaCuadrada(const Caja& c, const Vector& p)
{
    const auto lejos = [](float v, float lo, float hi) { return std::max(std::fabs(v - lo), std::fabs(v - hi)); };
    const Vector d(lejos(p.x, c.minimo.x, c.maximo.x), lejos(p.y, c.minimo.y, c.maximo.y),
                   lejos(p.z, c.minimo.z, c.maximo.z));
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

std::vector<Pieza> piezasVisibles(long long tileX, long long tileZ, const std::vector<Bloque>& bloques,
                                  const Frustum& f, const Vector& ojo)
{
    std::vector<std::pair<float, Pieza>> vistas;
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            const float ox = static_cast<float>((tileX + a) * kTamTile);
            const float oz = static_cast<float>((tileZ + b) * kTamTile);
            for (size_t k = 0; k < bloques.size(); ++k) {
                const Caja c = cajaDeBloque(bloques[k], ox, oz);
                if (!cajaVisible(f, c))
                    continue;
                // An eye that is not a number gives no order: keep the tile order.
                const float d = distanciaCuadrada(c, ojo);
                const bool niebla = !(distanciaMaximaCuadrada(c, ojo) < kNieblaInicio * kNieblaInicio);
                // A distance that is not a number would break the ordering the sort requires, so 0
                // takes its place.
                vistas.push_back({std::isnan(d) ? 0.0f : d, {a * 3 + b, static_cast<int>(k), niebla}});
            }
        }
    // Equal distances keep the tile and block order.
    std::stable_sort(vistas.begin(), vistas.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Pieza> piezas;
    piezas.reserve(vistas.size());
    for (const auto& v : vistas)
        piezas.push_back(v.second);
    return piezas;
}
