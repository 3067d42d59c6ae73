// What a round draws with: the ground texture, the craft's and the bombs'
// models and display lists, and the overlay. One per round, made after the
// window and released before the next one, so no GL object outlives the
// context it was made in.
#pragma once

#include <GL/gl.h>

#include "Config.h"
#include "Hud.h"
#include "Modelo.h"
#include "State.h"

namespace vessel3d {

class Vista {
public:
    explicit Vista(const Settings& s);
    ~Vista();
    Vista(const Vista&) = delete;
    Vista& operator=(const Vista&) = delete;

    // The camera, the terrain, the craft, the bombs, then the overlay.
    void draw(const State& world);

    Hud hud;

private:
    // The ground texture "Texturas/tile.bmp"; a missing one ends the program.
    static GLuint cargarTexturaSurf();
    void renderLevel(const GameLevel& level, const shipdata& craft);
    void renderShip(const shipdata& craft);
    void renderMissile(const missile& m, const shipdata& craft, int X, int Y);

    Settings settings;
    GLuint tex = 0;
    Modelo nave;
    Modelo bomba;
    GLuint listaNave = 0, listaBomba = 0;
};

} // namespace vessel3d
