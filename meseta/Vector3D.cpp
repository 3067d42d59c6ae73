/*
 * Arithmetic on a float vector, mostly in place. dividir and normalizar scale through multiplicar,
 * and getModulo takes the root of getModuloCuadrado; angulo and simetrico build on these.
 */
#include "Vector3D.h"

#include <algorithm>
#include <cmath>

void Vector3D::sumar(const Vector3D& v)
{
    x += v.x;
    y += v.y;
    z += v.z;
}

void Vector3D::restar(const Vector3D& v)
{
    x -= v.x;
    y -= v.y;
    z -= v.z;
}

void Vector3D::multiplicar(float s)
{
    x *= s;
    y *= s;
    z *= s;
}

void Vector3D::dividir(float s)
{
    if (s == 0.0f)
        return;
    multiplicar(1.0f / s);
}

void Vector3D::negar()
{
    x = -x;
    y = -y;
    z = -z;
}

void Vector3D::productoVectorial(const Vector3D& v, Vector3D* out) const
{
    if (!out)
        return;
    // Built apart from *out, so out may point to this vector or to v.
    Vector3D r(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    *out = r;
}

float Vector3D::productoEscalar(const Vector3D& v) const
{
    return x * v.x + y * v.y + z * v.z;
}

float Vector3D::angulo(const Vector3D& v) const
{
    float lengths = v.getModulo() * getModulo();
    if (lengths == 0.0f)
        return 0.0f;
    // Rounding can push the cosine just past 1.
    float c = std::clamp(productoEscalar(v) / lengths, -1.0f, 1.0f);
    return std::acos(c);
}

float Vector3D::getModulo() const
{
    return std::sqrt(getModuloCuadrado());
}

float Vector3D::getModuloCuadrado() const
{
    return x * x + y * y + z * z;
}

void Vector3D::normalizar()
{
    float len = getModulo();
    if (len == 0.0f)
        return;
    multiplicar(1.0f / len);
}

Vector3D Vector3D::simetrico(const Vector3D& v) const
{
    // With v = (0, 1, 0) and this = (1, 2, 0), the dot product is 2, so r becomes (0, 4, 0) and
    // then (-1, 2, 0).
    Vector3D r = v;
    r.normalizar();
    r.multiplicar(2.0f * productoEscalar(v));
    r.restar(*this);
    return r;
}
