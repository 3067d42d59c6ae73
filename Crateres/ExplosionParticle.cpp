#include "ExplosionParticle.h"

#include <cmath>

namespace {

// Rotation by `grados` about one axis (0 x, 1 y, 2 z), right-handed as GL's.
void girarSobre(int eje, float grados, float v[3])
{
    const double a = grados * 3.14159265358979323846 / 180.0;
    const float s = static_cast<float>(std::sin(a)), c = static_cast<float>(std::cos(a));
    const int p = (eje + 1) % 3, q = (eje + 2) % 3;
    const float vp = v[p], vq = v[q];
    v[p] = c * vp - s * vq;
    v[q] = s * vp + c * vq;
}

// The turn of a fragment: about Z, then Y, then X (the matrix
// rotX · rotY · rotZ applied to a point).
void girarFragmento(const Point& angulos, float v[3])
{
    girarSobre(2, angulos.getX(), v);
    girarSobre(1, angulos.getY(), v);
    girarSobre(0, angulos.getZ(), v);
}

} // namespace

void ExplosionParticle::girar() { Point::sumar(&vertical, &rotationWay); }

void ExplosionParticle::colocar(float esquinas[9], const float normal[3], float girada[3]) const
{
    static const float kTriangulo[9] = {0, 0, 0, 0.2f, 0, 0, 0.1f, 0.14f, 0};
    for (int k = 0; k < 3; ++k) {
        float v[3] = {kTriangulo[3 * k], kTriangulo[3 * k + 1], kTriangulo[3 * k + 2]};
        girarFragmento(vertical, v);
        esquinas[3 * k] = v[0] + posicion.getX();
        esquinas[3 * k + 1] = v[1] + posicion.getY();
        esquinas[3 * k + 2] = v[2] + posicion.getZ();
    }
    for (int e = 0; e < 3; ++e)
        girada[e] = normal[e];
    girarFragmento(vertical, girada);
}
