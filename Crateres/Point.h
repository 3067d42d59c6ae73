// The game's 3-vector, with in-place helpers that work on their first
// argument and return it.
#pragma once

class Point {
public:
    Point() = default;
    Point(float x, float y, float z) : coords{x, y, z} {}
    Point(const Point& other) = default;
    Point& operator=(const Point& other) = default;

    float getX() const { return coords[0]; }
    float getY() const { return coords[1]; }
    float getZ() const { return coords[2]; }
    void setX(float v) { coords[0] = v; }
    void setY(float v) { coords[1] = v; }
    void setZ(float v) { coords[2] = v; }
    void set(float x, float y, float z) { coords[0] = x; coords[1] = y; coords[2] = z; }

    // Divides by the length; a zero vector stays zero.
    void normalizar();

    static Point* sumar(Point* a, const Point* b);     // a += b
    static Point* translate(Point* a, const Point* b); // a += b
    static Point* resta(Point* a, const Point* b);     // a = b - a
    static Point* producto(Point* a, float k);         // a *= k
    static Point* producto(Point* p, const Point* u, const Point* v); // p = u x v
    static float multiplicar(const Point* a, const Point* b);         // dot product
    static Point* opuesto(Point* a);                   // a = -a
    static Point* reset(Point* a);                     // a = 0
    static Point* igualar(Point* a, const Point* b);   // a = b
    static float norma(const Point* a);
    // Rotates p about Z by r.z, then about X by r.x, then about Y by r.y
    // (radians).
    static Point* rotate(Point* p, const Point* r);
    // How far a body's up vector v stands from the ground normal n: the
    // landing attitude measure. Components of v that are exactly 0 become
    // 0.1 in v itself, so the ratios below are defined.
    static float paralelos(const Point* n, Point* v);

    float coords[3] = {0, 0, 0};
};

// Rotations of a point about one axis by an angle in radians.
Point transformarGx(const Point& p, float a);
Point transformarGy(const Point& p, float a);
Point transformarGz(const Point& p, float a);
