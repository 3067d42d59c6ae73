// The three-float vector every part of the game uses.
#pragma once

class CVector {
public:
    float x, y, z;

    CVector operator+(const CVector& v) const;
    CVector operator-(const CVector& v) const;
    CVector operator-() const;
    CVector& operator+=(const CVector& v);
    CVector& operator-=(const CVector& v);
    // Equal when every component lies strictly within 0.001 of the other's.
    bool operator==(const CVector& v) const;
    bool operator!=(const CVector& v) const;
    // Dot product.
    float operator*(const CVector& v) const;
    // The vector scaled by s.
    CVector operator*(float s) const;
    // The vector lengthened (or, with a negative s, shortened) by s along
    // its own direction. A vector too short to have a direction stays as
    // it is.
    CVector operator+(float s) const;
    CVector operator-(float s) const;

    void set(float nx, float ny, float nz);
    void set(const CVector& v);
    void negate();
    void scale(float s);
    // Turns the vector by `angle` radians about `axis` (taken as given,
    // not normalised).
    void rotate(const CVector& axis, float angle);
    float magnitude() const;
    // Scales to length 1; a vector shorter than 0.001 has no direction and
    // is left unchanged (dividing by its length would give infinities).
    void normalize();
    CVector crossProduct(const CVector& v) const;
    void crossProduct(const CVector& v, CVector& out) const;
};

// A vector from its components (CVector itself has no constructor).
inline CVector vec(float x, float y, float z)
{
    CVector v;
    v.set(x, y, z);
    return v;
}
