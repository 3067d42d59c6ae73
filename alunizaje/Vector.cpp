/*
 * Vector arithmetic worked out in double and rounded to float at the end, so squares and products
 * of large floats do not overflow on the way. The compound operators reuse the plain ones.
 */
#include "Vector.h"

#include <cmath>

float Vector::modulo() const {
    double dx = x, dy = y, dz = z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

void Vector::normalizar() {
    double m = modulo();
    // Dividing by a zero length would turn the components into NaN.
    if (m == 0.0)
        return; // no direction to keep
    x = static_cast<float>(x / m);
    y = static_cast<float>(y / m);
    z = static_cast<float>(z / m);
}

Vector Vector::operator+(const Vector& v) const {
    return Vector(static_cast<float>(double(x) + v.x), static_cast<float>(double(y) + v.y),
                  static_cast<float>(double(z) + v.z));
}

Vector Vector::operator-(const Vector& v) const {
    return Vector(static_cast<float>(double(x) - v.x), static_cast<float>(double(y) - v.y),
                  static_cast<float>(double(z) - v.z));
}

Vector Vector::operator*(float f) const {
    return Vector(static_cast<float>(double(x) * f), static_cast<float>(double(y) * f),
                  static_cast<float>(double(z) * f));
}

float Vector::operator*(const Vector& v) const {
    return static_cast<float>(double(x) * v.x + double(y) * v.y + double(z) * v.z);
}

// The sum is complete before it is assigned, so v may be this same vector: a += a doubles it.
Vector& Vector::operator+=(const Vector& v) {
    *this = *this + v;
    return *this;
}

Vector& Vector::operator*=(float f) {
    *this = *this * f;
    return *this;
}
