// The three-float vector of the craft, the fighter and the cameras, and the
// two turns (pitch-roll and two-angle) that orient them. Angles in degrees.
#pragma once

#include <string>

const float kGradosARadianes = 0.017453292f;

struct Vector {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    Vector() = default;
    Vector(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
};

Vector operator+(const Vector& a, const Vector& b);
Vector operator-(const Vector& a, const Vector& b);
Vector operator-(const Vector& a);
Vector operator*(float s, const Vector& a);
Vector operator*(const Vector& a, float s);
// a x b.
Vector cruz(const Vector& a, const Vector& b);
// The length rounded to float, then squared (so 10 x 10 + 10 x 10 gives
// sqrtf(200) squared, not 200 exactly).
float longitudCuadrada(const Vector& a);
float longitud(const Vector& a);
// Each component over the length. A zero vector (the wing direction when
// the craft points its up along its nose) stays zero instead of turning
// into NaN, so the probes fall back to the craft's centre.
Vector normalizado(const Vector& a);
// "(x,y,z)" with the stream's default float format.
std::string texto(const Vector& a);

// Pitch p then roll r: about X by p, then about Z by -r. Up (0, 1, 0)
// becomes (sin r cos p, cos r cos p, sin p).
void giroCabeceoAlabeo(Vector& v, float cabeceo, float alabeo);
// First angle a then second angle b: about X by -a, then about Y by b.
// Sines and cosines in double, rounded to float before use.
void giroDosAngulos(Vector& v, float a, float b);
