// The game's vector: three components with their lengths cached.
#pragma once

struct Vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float length = 0.0f;        // sqrt(x^2 + y^2 + z^2)
    float planarLength = 0.0f;  // sqrt(x^2 + y^2)
    float inverseLength = 0.0f; // 1 / length (infinite for the zero vector)
    int state = 1;              // 1 after construction or arithmetic, 2 after normalise()

    Vec3() = default; // the zero vector: everything 0, state 1
    Vec3(float x_, float y_, float z_);

    Vec3 operator+(const Vec3& b) const;
    Vec3 operator-(const Vec3& b) const;
    Vec3 operator*(float s) const;
    Vec3 operator-() const;
    Vec3 cross(const Vec3& b) const;
    float dot(const Vec3& b) const { return x * b.x + y * b.y + z * b.z; }
    Vec3 unit() const; // this times the cached inverse length

    // In place, only from state 1: state 2, components divided by the fresh
    // length (or all 0 below 1e-8). The cached lengths are left alone.
    void normalise();
};
