/*
 * Does the vector arithmetic component by component, with vec building the new results. Lengths
 * under 0.001 count as having no direction, and equality uses the same tolerance, so rounding
 * errors do not make vectors differ.
 */
#include "CVector.h"

#include <cmath>

CVector CVector::operator+(const CVector& v) const { return vec(x + v.x, y + v.y, z + v.z); }
CVector CVector::operator-(const CVector& v) const { return vec(x - v.x, y - v.y, z - v.z); }
CVector CVector::operator-() const { return vec(-x, -y, -z); }

CVector& CVector::operator+=(const CVector& v)
{
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}

CVector& CVector::operator-=(const CVector& v)
{
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}

bool CVector::operator==(const CVector& v) const
{
    // Not transitive: 0 matches 0.0008 and that matches 0.0016, but 0 does not match 0.0016.
    auto near = [](float a, float b) { return a > b - 0.001f && a < b + 0.001f; };
    return near(x, v.x) && near(y, v.y) && near(z, v.z);
}

bool CVector::operator!=(const CVector& v) const { return !(*this == v); }

float CVector::operator*(const CVector& v) const { return x * v.x + y * v.y + z * v.z; }

CVector CVector::operator*(float s) const { return vec(x * s, y * s, z * s); }

CVector CVector::operator+(float s) const
{
    CVector dir = *this;
    if (dir.magnitude() < 0.001f)
        return *this;
    // Normalises the copy, as this vector is still needed whole: (3, 4, 0) + 5 gives (6, 8, 0).
    dir.normalize();
    return *this + dir * s;
}

// Taking off more than the length turns the vector round: (3, 4, 0) - 10 gives (-3, -4, 0).
CVector CVector::operator-(float s) const { return *this + (-s); }

void CVector::set(float nx, float ny, float nz)
{
    x = nx;
    y = ny;
    z = nz;
}

void CVector::set(const CVector& v) { *this = v; }

void CVector::negate() { set(-x, -y, -z); }

void CVector::scale(float s) { set(x * s, y * s, z * s); }

void CVector::rotate(const CVector& a, float angle)
{
    const float k = std::cos(angle), s = std::sin(angle), t = 1.0f - k;
    // The three results wait in locals because each needs the old x, y and z. With axis (0, 0, 1)
    // and a quarter turn, (1, 0, 0) becomes (0, 1, 0), up to rounding.
    const float nx = x * (k + a.x * a.x * t) + y * (a.x * a.y * t - a.z * s) + z * (a.x * a.z * t + a.y * s);
    const float ny = x * (a.x * a.y * t + a.z * s) + y * (k + a.y * a.y * t) + z * (a.y * a.z * t - a.x * s);
    const float nz = x * (a.x * a.z * t - a.y * s) + y * (a.y * a.z * t + a.x * s) + z * (k + a.z * a.z * t);
    set(nx, ny, nz);
}

float CVector::magnitude() const { return std::sqrt(x * x + y * y + z * z); }

void CVector::normalize()
{
    const float m = magnitude();
    if (m < 0.001f)
        return;
    set(x / m, y / m, z / m);
}

CVector CVector::crossProduct(const CVector& v) const
{
    return vec(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
}

// The product is complete before out is written, so out may be this vector or v.
void CVector::crossProduct(const CVector& v, CVector& out) const { out = crossProduct(v); }
