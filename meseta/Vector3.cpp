/*
 * Float vector arithmetic: the compound operators change the object and return it for chaining,
 * while products and quotients return new vectors. Normalize divides by the length from Magnitude.
 */
#include "Vector3.h"

#include <cmath>

namespace TORVESK {
namespace MATH {

Vector3& Vector3::operator+=(const Vector3& v)
{
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}

Vector3& Vector3::operator-=(const Vector3& v)
{
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}

Vector3 Vector3::operator*(const Vector3& b) const
{
    return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x};
}

Vector3 Vector3::operator/(float s) const
{
    if (s == 0.0f)
        return *this;
    return {x / s, y / s, z / s};
}

float Vector3::Magnitude() const
{
    return std::sqrt(x * x + y * y + z * z);
}

void Vector3::Normalize()
{
    float len = Magnitude();
    // Dividing by a zero length would turn the components into NaN.
    if (len == 0.0f)
        return;
    x /= len;
    y /= len;
    z /= len;
}

} // namespace MATH
} // namespace TORVESK
