// Small vector, matrix and quaternion helpers shared by the transform
// component, the camera orbit, the force transformation, the terrain normals
// and the landing verdict. Matrices are column-major (element (i, j) at
// index 4j + i), the order OpenGL loads them in.
#pragma once

#include <array>

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3() = default;
    Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
};

Vec3 operator+(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a);
Vec3 operator*(Vec3 a, float s);
float dot(Vec3 a, Vec3 b);
Vec3 cross(Vec3 a, Vec3 b);
float length(Vec3 a);

using Matrix4 = std::array<float, 16>;
Matrix4 identityMatrix();

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
};

constexpr float kDegToRad = 3.1415927f / 180.0f;

// v divided by its length; a zero-length vector is left unchanged.
void normalize(Vec3& v);
// P := Q × P
void multiply(Matrix4& p, const Matrix4& q);
// The right-handed rotation about the normalized axis (as glRotate).
Matrix4 rotationMatrix(float angleDeg, Vec3 axis);
// v rotated about the (unit) axis by the quaternion rotation.
void rotateVector(Vec3& v, Vec3 axis, float angleDeg);
// The angle between a and b in radians; the cosine is clamped to [-1, 1]
// so rounding can never give NaN. A zero vector gives NaN (no angle exists).
float angleBetween(Vec3 a, Vec3 b);
// The first three components of M × (v, 1).
Vec3 transformPoint(const Matrix4& m, Vec3 v);
Quat quaternionProduct(Quat a, Quat b);
