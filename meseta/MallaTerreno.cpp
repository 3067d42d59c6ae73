#include "MallaTerreno.h"

#include <algorithm>

#include "Juego.h"

namespace {

// 1 / (cells * cell size): the texture spans the whole terrain once.
constexpr float factorTexelPixel = 1.0f / (largoMapa * separacionPixels);

Vector3D punto(const Mapa& mapa, int k, int r)
{
    return Vector3D(separacionPixels * (k + 1), mapa.getZ(k, r), -separacionPixels * r);
}

// normalised((b - a) x (c - a))
Vector3D normal(const Vector3D& a, const Vector3D& b, const Vector3D& c)
{
    Vector3D u = b, v = c, n;
    u.restar(a);
    v.restar(a);
    u.productoVectorial(v, &n);
    n.normalizar();
    return n;
}

void agregar(MallaTerreno& m, const Vector3D& p, const Vector3D& n)
{
    m.vertices.push_back({p.getX() * factorTexelPixel, -p.getZ() * factorTexelPixel, n.getX(), n.getY(), n.getZ(),
                          p.getX(), p.getY(), p.getZ()});
}

// Rows r0..r1 of every strip (two vertices a row) become one piece.
void cortarEnTrozos(MallaTerreno& m)
{
    if (m.verticesPorTira < 4)
        return;
    const int filas = m.verticesPorTira / 2;
    const int tiras = static_cast<int>(m.vertices.size()) / m.verticesPorTira;
    for (int c = 0; c < tiras; ++c)
        for (int r0 = 0; r0 + 1 < filas; r0 += kFilasPorTrozo) {
            const int r1 = std::min(r0 + kFilasPorTrozo, filas - 1);
            TrozoTerreno t;
            t.primero = c * m.verticesPorTira + 2 * r0;
            t.cuenta = 2 * (r1 - r0 + 1);
            for (int k = t.primero; k < t.primero + t.cuenta; ++k) {
                const VerticeTerreno& v = m.vertices[k];
                const float p[3] = {v.x, v.y, v.z};
                for (int i = 0; i < 3; ++i) {
                    t.minimo[i] = k == t.primero ? p[i] : std::min(t.minimo[i], p[i]);
                    t.maximo[i] = k == t.primero ? p[i] : std::max(t.maximo[i], p[i]);
                }
            }
            m.trozos.push_back(t);
        }
}

} // namespace

MallaTerreno construirMallaTerreno(const Mapa& mapa)
{
    MallaTerreno m;
    const int lado = mapa.getSize();
    if (lado < 2)
        return m;
    // Two rows to start, then two rows per step.
    m.verticesPorTira = 4 + 4 * ((lado - 2) / 2);
    m.vertices.reserve(static_cast<std::size_t>(lado - 1) * m.verticesPorTira);
    for (int c = 0; c + 1 < lado; ++c) {
        Vector3D p1 = punto(mapa, c, 0), p2 = punto(mapa, c + 1, 0);
        Vector3D p3 = punto(mapa, c, 1), p4 = punto(mapa, c + 1, 1);
        Vector3D n = normal(p1, p2, p3);
        agregar(m, p1, n);
        agregar(m, p2, n);
        agregar(m, p3, n);
        agregar(m, p4, normal(p3, p2, p4));
        for (int j = 2; j + 1 < lado; j += 2) {
            p1 = punto(mapa, c, j);
            agregar(m, p1, normal(p3, p4, p1));
            p2 = punto(mapa, c + 1, j);
            agregar(m, p2, normal(p1, p4, p2));
            p3 = punto(mapa, c, j + 1);
            agregar(m, p3, normal(p1, p2, p3));
            p4 = punto(mapa, c + 1, j + 1);
            agregar(m, p4, normal(p3, p2, p4));
        }
    }
    cortarEnTrozos(m);
    return m;
}

std::vector<std::pair<int, int>> rangosVisibles(const MallaTerreno& malla, const float clip[16])
{
    // The six sides of the view volume as planes a x + b y + c z + d >= 0
    // inside: w + x, w - x, w + y, w - y, w + z, w - z of the clip matrix's
    // rows.
    float planos[6][4];
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 4; ++i) {
            planos[2 * k][i] = clip[4 * i + 3] + clip[4 * i + k];
            planos[2 * k + 1][i] = clip[4 * i + 3] - clip[4 * i + k];
        }
    const float holgura = 0.05f;
    std::vector<std::pair<int, int>> rangos;
    int tiraAnterior = -1;
    for (const TrozoTerreno& t : malla.trozos) {
        bool fuera = false;
        for (const auto& p : planos) {
            // The box's corner furthest along the plane's normal.
            float d = p[3];
            for (int i = 0; i < 3; ++i)
                d += p[i] * (p[i] > 0 ? t.maximo[i] + holgura : t.minimo[i] - holgura);
            if (d < 0) {
                fuera = true;
                break;
            }
        }
        if (fuera)
            continue;
        const int tira = t.primero / malla.verticesPorTira;
        if (!rangos.empty() && tira == tiraAnterior && rangos.back().first + rangos.back().second - 2 == t.primero)
            rangos.back().second += t.cuenta - 2; // the shared row once
        else
            rangos.emplace_back(t.primero, t.cuenta);
        tiraAnterior = tira;
    }
    return rangos;
}
