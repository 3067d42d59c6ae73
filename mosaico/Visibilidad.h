// What the camera can see: the projection's numbers, the six planes of the
// view volume in world space and the test of a box against them. The ground
// is drawn in blocks, and a block wholly outside the volume is skipped: the
// far plane lies where the fog has turned everything black, so nothing the
// player could see is left out.
#pragma once

#include "Camara.h"
#include "Vector.h"

// The perspective of the scene: 45 degrees of vertical field, the window's
// aspect, near 0.1, far 1000 (where the fog, from 900 to 1000, is complete).
const double kCampoVertical = 45.0;
const double kCerca = 0.1;
const double kLejos = 1000.0;
// Linear fog: none nearer than 900 units from the eye (along the view),
// black at 1000.
const float kNieblaInicio = 900.0f;
const float kNieblaFin = 1000.0f;

// A plane n . p + d = 0; the inside is where n . p + d >= 0.
struct Plano {
    Vector n;
    double d = 0.0;
};

// The six planes of the view volume, inside facing in: left, right,
// bottom, top, near, far. `valido` is false when the view has no usable
// frame (an eye or a target that is not a number, the view along its own
// up vector); then every box counts as visible.
struct Frustum {
    Plano planos[6];
    bool valido = false;
};

// An axis-aligned box.
struct Caja {
    Vector minimo, maximo;
};

// The view volume of a look-at view (as gluLookAt takes it) seen through
// gluPerspective(campoVertical, aspecto, cerca, lejos).
Frustum frustumDe(const Mirada& m, double campoVertical, double aspecto, double cerca, double lejos);

// False only when the whole box lies outside one of the planes, by more
// than a margin of 0.5 units that covers the rounding of the GL's own
// transform: a box that may show a pixel is kept.
bool cajaVisible(const Frustum& f, const Caja& c);
