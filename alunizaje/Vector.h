// A direction or position of three floats.
#pragma once

class Vector {
public:
    Vector() : x(0.0f), y(0.0f), z(0.0f) {}
    Vector(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    virtual ~Vector() = default;
    Vector(const Vector&) = default;
    Vector& operator=(const Vector&) = default;

    // Length.
    float modulo() const;
    // Makes the vector unit length; a zero vector stays zero.
    void normalizar();

    Vector operator+(const Vector& v) const;
    Vector operator-(const Vector& v) const;
    Vector operator*(float f) const;
    float operator*(const Vector& v) const; // dot product
    Vector& operator+=(const Vector& v);
    Vector& operator*=(float f);

    float x, y, z;
};
