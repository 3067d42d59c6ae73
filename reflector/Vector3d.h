// The three-double vector used for positions, velocities, forces, normals
// and light directions, with its rotations about the axes.
#pragma once

#include <ostream>

class Vector3d {
public:
    double x = 0.0, y = 0.0, z = 0.0;

    Vector3d() = default;
    Vector3d(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    void set(double x_, double y_, double z_) { x = x_; y = y_; z = z_; }

    Vector3d operator+(const Vector3d& b) const { return {x + b.x, y + b.y, z + b.z}; }
    Vector3d operator-(const Vector3d& b) const { return {x - b.x, y - b.y, z - b.z}; }
    Vector3d operator*(const Vector3d& b) const { return {x * b.x, y * b.y, z * b.z}; }
    Vector3d operator*(double s) const { return {x * s, y * s, z * s}; }
    Vector3d operator/(double s) const { return {x / s, y / s, z / s}; }
    Vector3d operator-() const { return {-x, -y, -z}; }
    Vector3d& operator+=(const Vector3d& b) { x += b.x; y += b.y; z += b.z; return *this; }
    bool operator==(const Vector3d& b) const { return x == b.x && y == b.y && z == b.z; }
    bool operator!=(const Vector3d& b) const { return !(*this == b); }

    double dot(const Vector3d& b) const { return x * b.x + y * b.y + z * b.z; }
    // Each component is kept at float precision, as the mesh normals are.
    Vector3d cross(const Vector3d& b) const;
    double length() const;
    // In place; a zero vector stays zero.
    void normalize();
    Vector3d unitCross(const Vector3d& b) const;
    // Angle to b in degrees. The cosine is clamped to [-1, 1] so rounding
    // never yields NaN; with a zero vector the cosine counts as 0 (90 degrees).
    double angle(const Vector3d& b) const;

    void rotateX(double theta);
    void rotateY(double theta);
    void rotateZ(double theta);
};

std::ostream& operator<<(std::ostream& out, const Vector3d& v);

// The home of the small vector helpers.
class Utilities {
public:
    virtual ~Utilities() = default;
};
