#include "MallaTerreno.h"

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
    return m;
}
