/*
 * Vector maths kept out of the header, with Normalize built on Length.
 */
#include "Vector3.h"

#include <cmath>

Vector3 Vector3::Cross(Vector3 o) const
{
    return Vector3(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x);
}

float Vector3::Length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

Vector3 Vector3::Normalize() const
{
    const float len = Length();
    // Dividing by zero would fill the result with NaN.
    if (len == 0.0f)
        return *this;
    return Vector3(x / len, y / len, z / len);
}
