/*
 * Moves and turns an object whose position is kept apart from its local matrix. Moves add a
 * multiple of an axis column to the position, turns change only the matrix, and GetWorldMatrix
 * joins the two on request.
 */
#include "Object.h"

#include <cstring>

namespace TORVESK {

using MATH::Matrix;
using MATH::Vector3;

Object::Object(const Object& other)
    : m_vPosition(other.m_vPosition), m_LocalMatrix(other.m_LocalMatrix), m_Speed(other.m_Speed)
{
    std::memcpy(m_Name, other.m_Name, sizeof m_Name);
}

void Object::SetName(const char* name)
{
    if (!name)
        return;
    // strncpy writes no terminator when the name fills the space, so the last byte is set by hand.
    std::strncpy(m_Name, name, sizeof m_Name - 1);
    m_Name[sizeof m_Name - 1] = '\0';
}

int Object::Update(float /*msElapsed*/)
{
    return 0;
}

Matrix Object::GetWorldMatrix() const
{
    Matrix t;
    t.Translate(m_vPosition);
    // Local matrix first: the other order would also turn the position about the origin.
    return m_LocalMatrix * t;
}

void Object::UpdateAxis()
{
    // Forward is kept as it is and up is only a guess, corrected below. The two must not be
    // parallel, or their cross product is zero and gives no strafe axis.
    Vector3 strafe = m_LocalMatrix.GetForwardVector() * m_LocalMatrix.GetUpVector();
    strafe.Normalize();
    m_LocalMatrix.SetStrafeVector(strafe);
    Vector3 up = strafe * m_LocalMatrix.GetForwardVector();
    up.Normalize();
    m_LocalMatrix.SetUpVector(up);
}

void Object::SetOrientation(const Vector3& vLook, const Vector3& vUp)
{
    // The direction depends on the current position, so the position must be set first.
    Vector3 forward = vLook - m_vPosition;
    forward.Normalize();
    m_LocalMatrix.SetForwardVector(forward);
    m_LocalMatrix.SetUpVector(vUp);
    UpdateAxis();
}

void Object::Forward(float distance)
{
    m_vPosition += m_LocalMatrix.GetForwardVector() * distance;
}

void Object::Strafe(float distance)
{
    m_vPosition += m_LocalMatrix.GetStrafeVector() * distance;
}

void Object::Pitch(float angle)
{
    Matrix r;
    r.RotateX(angle);
    // RotateX leaves the first column alone, so strafe stays put while up and forward turn.
    m_LocalMatrix = m_LocalMatrix * r;
}

void Object::Yaw(float angle)
{
    Matrix r;
    r.RotateY(angle);
    m_LocalMatrix = m_LocalMatrix * r;
}

void Object::Roll(float angle)
{
    Matrix r;
    r.RotateZ(angle);
    m_LocalMatrix = m_LocalMatrix * r;
}

Vector3 Object::GetLookAtVector() const
{
    return m_vPosition + m_LocalMatrix.GetForwardVector();
}

} // namespace TORVESK
