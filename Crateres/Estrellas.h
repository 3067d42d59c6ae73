// The stars: 99 spheres of radius 0.01 (4 slices, 4 stacks) round the ship,
// stars 0 to 49 10 units towards +z of it, 51 to 99 10 units towards -z,
// at (star.x, star.y + ship.y); star 50 is not drawn.
#pragma once

#include "Esfera.h"
#include "Point.h"

// Draws them (the program's drawing code). Their spheres are kept in the GL
// display list `lista`, made at the first draw (0: make it); the GL context
// frees it with itself.
void dibujarEstrellas(const Point estrellas[100], const Point& nave, unsigned& lista);
