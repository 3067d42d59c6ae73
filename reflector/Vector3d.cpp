/*
 * Holds the vector operations too long for the header. The rotations work in place, take radians
 * and are right-handed, while angle returns degrees; the order of successive rotations changes the
 * result.
 */
#include "Vector3d.h"

#include <algorithm>
#include <cmath>

Vector3d Vector3d::cross(const Vector3d& b) const
{
    return {static_cast<float>(y * b.z - z * b.y),
            static_cast<float>(z * b.x - x * b.z),
            static_cast<float>(x * b.y - y * b.x)};
}

double Vector3d::length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

void Vector3d::normalize()
{
    const float len = static_cast<float>(length());
    // A length too small for a float also rounds to 0 and leaves the vector unchanged.
    if (len == 0.0f)
        return;
    x /= len;
    y /= len;
    z /= len;
}

Vector3d Vector3d::unitCross(const Vector3d& b) const
{
    Vector3d c = cross(b);
    c.normalize();
    return c;
}

double Vector3d::angle(const Vector3d& b) const
{
    const double lengths = length() * b.length();
    double cosine = 0.0;
    if (lengths > 0.0)
        cosine = std::clamp(dot(b) / lengths, -1.0, 1.0);
    return std::acos(cosine) * 180.0 / M_PI;
}

void Vector3d::rotateX(double theta)
{
    const double c = std::cos(theta), s = std::sin(theta);
    // Both results are computed before either is stored, since each needs the old y and z.
    const double ny = y * c - z * s;
    const double nz = y * s + z * c;
    y = ny;
    z = nz;
}

void Vector3d::rotateY(double theta)
{
    const double c = std::cos(theta), s = std::sin(theta);
    // A quarter turn takes (0, 0, 1) to (1, 0, 0).
    const double nx = x * c + z * s;
    const double nz = z * c - x * s;
    x = nx;
    z = nz;
}

void Vector3d::rotateZ(double theta)
{
    const double c = std::cos(theta), s = std::sin(theta);
    const double nx = x * c - y * s;
    const double ny = x * s + y * c;
    x = nx;
    y = ny;
}

std::ostream& operator<<(std::ostream& out, const Vector3d& v)
{
    return out << "{" << v.x << "," << v.y << "," << v.z << "}";
}
