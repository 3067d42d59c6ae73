// The framework's 4x4 matrix. Points are row vectors multiplied on the
// left (v·M): the strafe, up and forward axes are columns 1, 2 and 3 and
// the position is the fourth row.
#pragma once

#include "Vector3.h"

namespace TORVESK {
namespace MATH {

class Matrix {
public:
    union {
        struct {
            float _11, _12, _13, _14;
            float _21, _22, _23, _24;
            float _31, _32, _33, _34;
            float _41, _42, _43, _44;
        };
        struct {
            float StrafeX, UpX, ForwardX, DummyX;
            float StrafeY, UpY, ForwardY, DummyY;
            float StrafeZ, UpZ, ForwardZ, DummyZ;
            float PositionX, PositionY, PositionZ, One;
        };
        float m[4][4];
    };

    Matrix() { Identity(); }

    void Identity();
    // Each of these first resets the matrix to the identity.
    void Translate(const Vector3& v) { Translate(v.x, v.y, v.z); }
    void Translate(float x, float y, float z);
    void TranslateX(float x) { Translate(x, 0, 0); }
    void TranslateY(float y) { Translate(0, y, 0); }
    void TranslateZ(float z) { Translate(0, 0, z); }
    // Angles in degrees.
    void RotateX(float degrees);
    void RotateY(float degrees);
    void RotateZ(float degrees);
    void Rotate(float degrees, Vector3 axis);
    void Scale(const Vector3& s);

    // v·M including the fourth row (a point).
    void TransformPoint(Vector3& v) const;
    void Transpose();

    Matrix operator+(const Matrix& b) const;
    Matrix operator-(const Matrix& b) const;
    Matrix& operator+=(const Matrix& b);
    Matrix& operator-=(const Matrix& b);
    Matrix operator*(const Matrix& b) const;
    Matrix& operator*=(const Matrix& b);
    Matrix operator*(float s) const;
    // v·M without the fourth row (a direction).
    friend Vector3 operator*(const Vector3& v, const Matrix& a);
    Vector3 operator*(const Vector3& v) const { return v * *this; }

    void SetStrafeVector(const Vector3& v) { StrafeX = v.x; StrafeY = v.y; StrafeZ = v.z; }
    void SetUpVector(const Vector3& v) { UpX = v.x; UpY = v.y; UpZ = v.z; }
    void SetForwardVector(const Vector3& v) { ForwardX = v.x; ForwardY = v.y; ForwardZ = v.z; }
    Vector3 GetStrafeVector() const { return {StrafeX, StrafeY, StrafeZ}; }
    Vector3 GetUpVector() const { return {UpX, UpY, UpZ}; }
    Vector3 GetForwardVector() const { return {ForwardX, ForwardY, ForwardZ}; }
    Vector3 GetPosition() const { return {PositionX, PositionY, PositionZ}; }
};

// Degrees to radians, as the framework converts them.
constexpr float kGradosARadianes = 0.017453292f;

} // namespace MATH
} // namespace TORVESK
