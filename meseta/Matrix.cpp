/*
 * Builds and combines 4x4 matrices for row vectors. In a product a * b the effect of a therefore
 * comes first and that of b second, and a translation sits in the fourth row. The translation,
 * rotation and scale builders overwrite the whole matrix, so transforms are chained by multiplying
 * separate matrices, not by calling several builders on one.
 */
#include "Matrix.h"

#include <cmath>
#include <utility>

namespace TORVESK {
namespace MATH {

void Matrix::Identity()
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = r == c ? 1.0f : 0.0f;
}

void Matrix::Translate(float x, float y, float z)
{
    Identity();
    _41 = x;
    _42 = y;
    _43 = z;
}

// A turn of +90 takes the y axis to the z axis.
void Matrix::RotateX(float degrees)
{
    Identity();
    float a = degrees * kGradosARadianes;
    _22 = std::cos(a);
    _23 = std::sin(a);
    _32 = -std::sin(a);
    _33 = std::cos(a);
}

// A turn of +90 takes the z axis to the x axis, hence the minus sign on _13 rather than on _31.
void Matrix::RotateY(float degrees)
{
    Identity();
    float a = degrees * kGradosARadianes;
    _11 = std::cos(a);
    _13 = -std::sin(a);
    _31 = std::sin(a);
    _33 = std::cos(a);
}

// A turn of +90 takes the x axis to the y axis.
void Matrix::RotateZ(float degrees)
{
    Identity();
    float a = degrees * kGradosARadianes;
    _11 = std::cos(a);
    _12 = std::sin(a);
    _21 = -std::sin(a);
    _22 = std::cos(a);
}

void Matrix::Rotate(float degrees, Vector3 axis)
{
    Identity();
    // The terms below hold only for a unit axis. The axis is passed by value, so the caller's
    // vector keeps its length. For axis (0, 0, 1) they reduce to RotateZ.
    axis.Normalize();
    float a = degrees * kGradosARadianes;
    float c = std::cos(a), s = std::sin(a), t = 1.0f - c;
    float x = axis.x, y = axis.y, z = axis.z;
    _11 = c + t * x * x;
    _12 = t * x * y + s * z;
    _13 = t * x * z - s * y;
    _21 = t * x * y - s * z;
    _22 = c + t * y * y;
    _23 = t * y * z + s * x;
    _31 = t * x * z + s * y;
    _32 = t * y * z - s * x;
    _33 = c + t * z * z;
}

void Matrix::Scale(const Vector3& s)
{
    Identity();
    _11 = s.x;
    _22 = s.y;
    _33 = s.z;
}

void Matrix::TransformPoint(Vector3& v) const
{
    // Built apart from v, since each component needs the old x, y and z. The fourth column is not
    // used, so there is no divide by w.
    Vector3 r(v.x * _11 + v.y * _21 + v.z * _31 + _41,
              v.x * _12 + v.y * _22 + v.z * _32 + _42,
              v.x * _13 + v.y * _23 + v.z * _33 + _43);
    v = r;
}

void Matrix::Transpose()
{
    // Starting at r + 1 swaps each pair once; a full loop would swap every pair back.
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c)
            std::swap(m[r][c], m[c][r]);
}

Matrix Matrix::operator+(const Matrix& b) const
{
    Matrix r = *this;
    return r += b;
}

Matrix Matrix::operator-(const Matrix& b) const
{
    Matrix r = *this;
    return r -= b;
}

Matrix& Matrix::operator+=(const Matrix& b)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] += b.m[r][c];
    return *this;
}

Matrix& Matrix::operator-=(const Matrix& b)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] -= b.m[r][c];
    return *this;
}

Matrix Matrix::operator*(const Matrix& b) const
{
    // The sums go into a separate matrix, so the operands stay intact while they are read;
    // operator*= relies on this when it assigns the result to its own left side.
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

Matrix& Matrix::operator*=(const Matrix& b)
{
    *this = *this * b;
    return *this;
}

// Scales all sixteen elements, the fourth row and column included.
Matrix Matrix::operator*(float s) const
{
    Matrix r = *this;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] *= s;
    return r;
}

// Leaving out the fourth row means a translation does not move a direction.
Vector3 operator*(const Vector3& v, const Matrix& a)
{
    return {v.x * a._11 + v.y * a._21 + v.z * a._31,
            v.x * a._12 + v.y * a._22 + v.z * a._32,
            v.x * a._13 + v.y * a._23 + v.z * a._33};
}

} // namespace MATH
} // namespace TORVESK
