/*
 * Implements the vector, matrix and quaternion arithmetic. The rotation functions take degrees,
 * while angleBetween returns radians.
 */
#include "MathHelpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float length(Vec3 a) { return std::sqrt(dot(a, a)); }

Matrix4 identityMatrix() {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

void normalize(Vec3& v) {
    float len = length(v);
    if (len != 0.0f) v = v * (1.0f / len);
}

void multiply(Matrix4& p, const Matrix4& q) {
    // Built apart from p, because all four sums of column j read p's column j; it also lets q be
    // the same matrix as p.
    Matrix4 r{};
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            float s = 0;
            // Row i of q times column j of p, so a point transformed by the result meets p first
            // and then q.
            for (int k = 0; k < 4; ++k) s += q[4 * k + i] * p[4 * j + k];
            r[4 * j + i] = s;
        }
    p = r;
}

Matrix4 rotationMatrix(float angleDeg, Vec3 axis) {
    normalize(axis);
    float t = angleDeg * kDegToRad;
    float c = std::cos(t), s = std::sin(t), k = 1 - c;
    float x = axis.x, y = axis.y, z = axis.z;
    // Listed column by column: 90 degrees about z gives 0, 1, 0, 0 as the first column, which
    // turns x into y.
    return {c + k * x * x,     k * x * y + s * z, k * x * z - s * y, 0,
            k * x * y - s * z, c + k * y * y,     k * y * z + s * x, 0,
            k * x * z + s * y, k * y * z - s * x, c + k * z * z,     0,
            0,                 0,                 0,                 1};
}

Quat quaternionProduct(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

void rotateVector(Vec3& v, Vec3 axis, float angleDeg) {
    // Half the angle, because q acts on v from both sides and each side adds half the turn.
    float half = angleDeg * kDegToRad / 2;
    float s = std::sin(half);
    Quat q{axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
    Quat t = quaternionProduct(q, Quat{v.x, v.y, v.z, 0});
    // The conjugate is the inverse only for a unit quaternion, so an axis of another length would
    // also change the length of v.
    Quat r = quaternionProduct(t, Quat{-q.x, -q.y, -q.z, q.w});
    v = {r.x, r.y, r.z};
}

float angleBetween(Vec3 a, Vec3 b) {
    float la = length(a), lb = length(b);
    if (la == 0.0f || lb == 0.0f) return std::numeric_limits<float>::quiet_NaN();
    float c = dot(a, b) / (la * lb);
    return std::acos(std::clamp(c, -1.0f, 1.0f));
}

Vec3 transformPoint(const Matrix4& m, Vec3 v) {
    // The translation in m[12] to m[14] is added in full because w counts as 1; the bottom row is
    // not read, so there is no perspective division.
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12],
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]};
}
