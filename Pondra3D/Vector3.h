// Three floats with the few operations the game needs.
#pragma once

// Operands come in by value and results go out as new vectors, so no operation changes its object.
class Vector3 {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f;

    Vector3() = default;
    Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    Vector3 operator+(Vector3 o) const { return Vector3(x + o.x, y + o.y, z + o.z); }
    Vector3 operator-(Vector3 o) const { return Vector3(x - o.x, y - o.y, z - o.z); }
    Vector3 operator*(float s) const { return Vector3(x * s, y * s, z * s); }
    // Swapping the operands flips the sign: (1,0,0) x (0,1,0) is (0,0,1).
    Vector3 Cross(Vector3 o) const;
    float Dot(Vector3 o) const { return x * o.x + y * o.y + z * o.z; }
    float Length() const;
    Vector3 Normalize() const;
};
