/*
 * Builds vectors with their lengths worked out once. Arithmetic returns through the constructor,
 * so its results carry fresh lengths and state 1, whereas normalise() changes only the components
 * and the state.
 */
#include "Vec3.h"

#include <cmath>
#include <limits>

Vec3::Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_)
{
    length = std::sqrt(x * x + y * y + z * z);
    planarLength = std::sqrt(x * x + y * y);
    inverseLength = length != 0.0f ? 1.0f / length : std::numeric_limits<float>::infinity();
    state = 1;
}

Vec3 Vec3::operator+(const Vec3& b) const { return Vec3(x + b.x, y + b.y, z + b.z); }
Vec3 Vec3::operator-(const Vec3& b) const { return Vec3(x - b.x, y - b.y, z - b.z); }
Vec3 Vec3::operator*(float s) const { return Vec3(x * s, y * s, z * s); }
Vec3 Vec3::operator-() const { return Vec3(-x, -y, -z); }

Vec3 Vec3::cross(const Vec3& b) const
{
    return Vec3(y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x);
}

Vec3 Vec3::unit() const { return *this * inverseLength; }

void Vec3::normalise()
{
    // A second call does nothing. (3, 4, 0) becomes (0.6, 0.8, 0) with state 2, while length stays
    // 5.
    if (state != 1)
        return;
    state = 2;
    // Measured again because the components are public and may have changed since construction.
    const float len = std::sqrt(x * x + y * y + z * z);
    if (len < 1e-8f) {
        x = y = z = 0.0f;
    } else {
        x /= len;
        y /= len;
        z /= len;
    }
}
