// A named scene object with a position, a local matrix and a speed.
#pragma once

#include "Matrix.h"
#include "Vector3.h"

namespace TORVESK {

class Object {
public:
    Object() = default;
    explicit Object(const char* name) { SetName(name); }
    Object(const Object& other);
    Object& operator=(const Object& other) = default;
    virtual ~Object() = default;

    // Null is ignored; at most 63 characters are kept.
    void SetName(const char* name);
    const char* GetName() const { return m_Name; }

    virtual int Update(float msElapsed);

    void SetPosition(const MATH::Vector3& v) { m_vPosition = v; }
    const MATH::Vector3& GetPosition() const { return m_vPosition; }
    MATH::Matrix GetLocalMatrix() const { return m_LocalMatrix; }
    MATH::Matrix& GetRefLocalMatrix() { return m_LocalMatrix; }
    void SetSpeed(float speed) { m_Speed = speed; }
    float GetSpeed() const { return m_Speed; }

    // The local matrix followed by the translation to the position.
    MATH::Matrix GetWorldMatrix() const;
    // Strafe = forward x up, then up = strafe x forward, both normalised.
    void UpdateAxis();
    // Looks from the position at vLook with vUp as the first up guess.
    void SetOrientation(const MATH::Vector3& vLook, const MATH::Vector3& vUp);
    void Forward(float distance);
    void Strafe(float distance);
    // Angles in degrees, applied after the local matrix.
    void Pitch(float angle);
    void Yaw(float angle);
    void Roll(float angle);
    MATH::Vector3 GetLookAtVector() const;

protected:
    char m_Name[64] = {};
    MATH::Vector3 m_vPosition;
    MATH::Matrix m_LocalMatrix;
    float m_Speed = 0.0f;
};

} // namespace TORVESK
