/*
 * Plain arithmetic on three-float values, plus two rotations that rewrite their argument in place.
 * The lengths and the text form only read theirs.
 */
#include "Vector.h"

#include <cmath>
#include <sstream>

Vector operator+(const Vector& a, const Vector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector operator-(const Vector& a, const Vector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector operator-(const Vector& a) { return {-a.x, -a.y, -a.z}; }
Vector operator*(float s, const Vector& a) { return {s * a.x, s * a.y, s * a.z}; }
Vector operator*(const Vector& a, float s) { return s * a; }

Vector cruz(const Vector& a, const Vector& b)
{
    // Order matters: X cross Y gives Z, and swapping the operands flips the sign.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float longitud(const Vector& a)
{
    return static_cast<float>(std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z));
}

float longitudCuadrada(const Vector& a)
{
    const float l = longitud(a);
    return l * l;
}

Vector normalizado(const Vector& a)
{
    const float l = longitud(a);
    // The negated test also catches a NaN length, and an infinite one gives the zero vector too.
    if (!(l > 0.0f) || !std::isfinite(l))
        return {};
    return {a.x / l, a.y / l, a.z / l};
}

std::string texto(const Vector& a)
{
    std::ostringstream s;
    s << "(" << a.x << "," << a.y << "," << a.z << ")";
    return s.str();
}

void giroCabeceoAlabeo(Vector& v, float cabeceo, float alabeo)
{
    const double A = cabeceo * kGradosARadianes;
    const double B = -alabeo * kGradosARadianes;
    const float cA = static_cast<float>(std::cos(A)), sA = static_cast<float>(std::sin(A));
    const float cB = static_cast<float>(std::cos(B)), sB = static_cast<float>(std::sin(B));
    // The turn about X comes first, and its y feeds the turn about Z. With pitch 90 and roll 0,
    // (0, 1, 0) becomes about (0, 0, 1).
    const float y1 = v.y * cA - v.z * sA;
    const float z = v.y * sA + v.z * cA;
    const float x = v.x * cB - y1 * sB;
    const float y = v.x * sB + y1 * cB;
    // Written only at the end, since the lines above still read the old components.
    v = {x, y, z};
}

void giroDosAngulos(Vector& v, float a, float b)
{
    const double A = a * kGradosARadianes;
    const double B = -b * kGradosARadianes;
    const float cA = static_cast<float>(std::cos(A)), sA = static_cast<float>(std::sin(A));
    const float cB = static_cast<float>(std::cos(B)), sB = static_cast<float>(std::sin(B));
    // Both turns are folded into one step. With a = 0 and b = 90, (0, 0, -1) becomes about (-1, 0,
    // 0).
    const float x = v.x * cB + sB * (v.y * sA - v.z * cA);
    const float y = v.y * cA + v.z * sA;
    const float z = v.x * sB + cB * (v.z * cA - v.y * sA);
    v = {x, y, z};
}
