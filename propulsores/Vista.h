// What the camera can see: boxes tested against the view's six planes.
#pragma once

// r = a x b, 4 x 4 matrices in OpenGL's column-major order.
void multiplicarMatrices(const float a[16], const float b[16], float r[16]);

// True when the box lies wholly outside the view of `m` (projection x
// model-view, column-major): all eight corners beyond one of the six
// planes. A box that is kept may still be out of sight; one that is left
// out never shows.
bool cajaFueraDeVista(const float m[16], float x0, float x1, float y0, float y1, float z0, float z1);
