// The framework's vector: three floats with the usual arithmetic.
#pragma once

namespace TORVESK {
namespace MATH {

class Vector3 {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f;

    Vector3() = default;
    Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    Vector3 operator+(const Vector3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    Vector3 operator-(const Vector3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    Vector3& operator+=(const Vector3& v);
    Vector3& operator-=(const Vector3& v);
    // Cross product.
    Vector3 operator*(const Vector3& v) const;
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Dot product.
    float operator%(const Vector3& v) const { return x * v.x + y * v.y + z * v.z; }
    // A divisor of 0 gives an unchanged copy.
    Vector3 operator/(float s) const;

    float Magnitude() const;
    // A zero vector stays zero.
    void Normalize();
};

} // namespace MATH
} // namespace TORVESK
