// A rotation quaternion (x, y, z, w); the default is the identity.
#pragma once

#include "Vector.h"

class Cuaternion {
public:
    Cuaternion() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}
    Cuaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    virtual ~Cuaternion() = default;
    Cuaternion(const Cuaternion&) = default;
    Cuaternion& operator=(const Cuaternion&) = default;

    Cuaternion conjugado() const;
    // Hamilton product this * rq.
    Cuaternion operator*(const Cuaternion& rq) const;
    // Rotates the direction of vec; the result has unit length (zero for a
    // zero vector).
    Vector operator*(const Vector& vec) const;
    // The rotation by angle radians about v (the identity for a zero axis).
    void FromAxis(const Vector& v, float angle);

    float x, y, z, w;
};
