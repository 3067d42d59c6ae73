/*
 * Builds the six planes of a view volume and tests boxes against them. The normals point inwards,
 * so a negative distance means outside, and doubtful cases count as visible.
 */
#include "Visibilidad.h"

#include <cmath>

namespace {

// Slack in world units, so rounding cannot drop a box that touches the edge.
const float kMargen = 0.5f;

double punto(const Vector& a, const Vector& b)
{
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

bool finito(const Vector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Plano plano(const Vector& n, const Vector& por)
{
    Plano p;
    p.n = n;
    p.d = -punto(n, por);
    return p;
}

} // namespace

Frustum frustumDe(const Mirada& m, double campoVertical, double aspecto, double cerca, double lejos)
{
    Frustum f;
    const Vector adelante = normalizado(m.centro - m.ojo);
    const Vector lado = normalizado(cruz(adelante, normalizado(m.arriba)));
    // Already of unit length, being the cross product of two perpendicular unit vectors.
    const Vector arriba = cruz(lado, adelante);
    // A length below 0.5 means normalizado returned zero: the eye is at the centre, or up lies
    // along the view.
    if (!finito(m.ojo) || !finito(adelante) || !finito(lado) || longitud(lado) < 0.5f ||
        longitud(adelante) < 0.5f)
        return f;
    // A point at depth z along the view is inside when its sideways offset
    // is within z tan(half field) each way (times the aspect across).
    const float tanY = static_cast<float>(std::tan(campoVertical * 0.5 * 3.14159265358979 / 180.0));
    const float tanX = tanY * static_cast<float>(aspecto);
    // With tanX = 1, a point 10 ahead passes up to 10 to either side.
    f.planos[0] = plano(lado + adelante * tanX, m.ojo);
    f.planos[1] = plano(adelante * tanX - lado, m.ojo);
    f.planos[2] = plano(arriba + adelante * tanY, m.ojo);
    f.planos[3] = plano(adelante * tanY - arriba, m.ojo);
    f.planos[4] = plano(adelante, m.ojo + adelante * static_cast<float>(cerca));
    f.planos[5] = plano(-adelante, m.ojo + adelante * static_cast<float>(lejos));
    f.valido = true;
    return f;
}

bool cajaVisible(const Frustum& f, const Caja& c)
{
    if (!f.valido)
        return true;
    // If even this corner is behind one plane, the whole box is.
    for (const Plano& p : f.planos) {
        // The corner of the box furthest along the plane's normal.
        const Vector lejano(p.n.x >= 0 ? c.maximo.x : c.minimo.x, p.n.y >= 0 ? c.maximo.y : c.minimo.y,
                            p.n.z >= 0 ? c.maximo.z : c.minimo.z);
        // The side normals are not unit length, so dividing makes the margin a true distance.
        const double distancia = (punto(p.n, lejano) + p.d) / std::sqrt(punto(p.n, p.n));
        if (distancia < -kMargen)
            return false;
    }
    // A box near a corner of the volume can pass all six tests while outside, which only costs a
    // needless draw.
    return true;
}
