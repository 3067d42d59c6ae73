// The overlay over every frame: the craft's speeds, positions and fuel in
// GLUT's bitmap text and a small planet in the corner.
#pragma once

#include <GL/gl.h>

#include "Modelo.h"
#include "shipdata.h"

namespace vessel3d {

class Hud {
public:
    Hud(); // loads the planet model and its texture
    ~Hud();
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    // Text at a raster position in a GLUT bitmap font.
    static void imprimirString(float x, float y, float z, void* font, const char* text);
    // The overlay for a window of width x height pixels.
    void insertarTexto(const Vec3f& position, const Vec3f& speed, float fuel, int width, int height);

    Modelo h;

private:
    GLuint lista = 0; // the planet's display list, compiled on the first draw
};

} // namespace vessel3d
