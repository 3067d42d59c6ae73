/*
 * Rotates directions with quaternions: FromAxis builds the rotation, and the vector product
 * applies it as q * v * conjugate(q). The conjugate stands in for the inverse, which holds only
 * for unit quaternions.
 */
#include "Cuaternion.h"

#include <cmath>

Cuaternion Cuaternion::conjugado() const { return Cuaternion(-x, -y, -z, w); }

Cuaternion Cuaternion::operator*(const Cuaternion& rq) const {
    double ax = x, ay = y, az = z, aw = w;
    return Cuaternion(static_cast<float>(aw * rq.x + ax * rq.w + ay * rq.z - az * rq.y),
                      static_cast<float>(aw * rq.y + ay * rq.w + az * rq.x - ax * rq.z),
                      static_cast<float>(aw * rq.z + az * rq.w + ax * rq.y - ay * rq.x),
                      static_cast<float>(aw * rq.w - ax * rq.x - ay * rq.y - az * rq.z));
}

Vector Cuaternion::operator*(const Vector& vec) const {
    Vector vn = vec;
    vn.normalizar();
    Cuaternion vecQuat(vn.x, vn.y, vn.z, 0.0f);
    Cuaternion resQuat = *this * (vecQuat * conjugado());
    return Vector(resQuat.x, resQuat.y, resQuat.z);
}

void Cuaternion::FromAxis(const Vector& v, float angle) {
    Vector vn = v;
    vn.normalizar();
    if (vn.modulo() == 0.0f) {
        *this = Cuaternion(); // no axis: no rotation
        return;
    }
    // Half the angle, because the product applies the quaternion on both sides. A quarter turn
    // about x gives about (0.707, 0, 0, 0.707), which takes (0, 1, 0) to (0, 0, 1).
    float h = angle * 0.5f;
    double s = std::sin(static_cast<double>(h));
    x = static_cast<float>(vn.x * s);
    y = static_cast<float>(vn.y * s);
    z = static_cast<float>(vn.z * s);
    w = static_cast<float>(std::cos(static_cast<double>(h)));
}
