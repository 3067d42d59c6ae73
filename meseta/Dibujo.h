// Drawing of the play frame's pieces and the screens' texts (GL, GLUT).
#pragma once

#include <string>

#include "MallaTerreno.h"

// Orthographic -1..1 on both axes and in depth, model-view identity.
void proyeccionOrtogonal();
// Bitmap text at a raster position, in the current colour.
void texto(float x, float y, void* fuente, const std::string& s);
// The fuel bar: a red box 0.5 long at 100 fuel, 0.08 thick.
void DibujarBarraCombustible(float combustible);
// The engine flame: a red square of half-side `size` and four faces down
// to the tip (0, -largo, 0).
void DibujarFuego(float largo, float size);
// A unit sphere of quad strips (r has no effect).
void DibujarEsfera(float r, int lats, int longs);
// The terrain strips (textured or not) and the blue corner marker. Only the
// pieces the current view can show are drawn, unless `entera` asks for
// every strip; the picture is the same either way.
void dibujarTerreno(const MallaTerreno& malla, bool conTextura, bool entera = false);
