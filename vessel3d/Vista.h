// What a round draws with: the ground texture, the craft's and the bombs'
// models and display lists, and the overlay. One per round, made after the
// window and released before the next one, so no GL object outlives the
// context it was made in.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "Config.h"
#include "Hud.h"
#include "Lamparas.h"
#include "Modelo.h"
#include "State.h"

namespace vessel3d {

class Vista {
public:
    explicit Vista(const Settings& s);
    ~Vista();
    Vista(const Vista&) = delete;
    Vista& operator=(const Vista&) = delete;

    // How the terrain is drawn. Parches: block by block, the blocks out of
    // view left out and the nearest drawn first (so hidden ground is not
    // shaded), each block's cells as quads whose corners are lit once.
    // Tiras: the whole square round the craft as one quad strip a column,
    // in pieces of 16 rows (those out of view left out). Both give the
    // same picture: the same triangles, corners in the same order, under
    // the same matrices.
    enum class Terreno { Parches, Tiras };

    // The camera, the terrain, the craft, the bombs, then the overlay.
    void draw(const State& world, Terreno terreno = Terreno::Parches);

    Hud hud;

private:
    // The ground texture "Texturas/tile.bmp"; a missing one ends the program.
    static GLuint cargarTexturaSurf();
    void renderLevel(const GameLevel& level, const shipdata& craft, const float eye[3], Terreno terreno);
    void renderParches(const GameLevel& level, const shipdata& craft, const float eye[3]);
    void renderTiras(const GameLevel& level, const shipdata& craft);
    void renderShip(const shipdata& craft);
    void renderMissile(const missile& m, const shipdata& craft, int X, int Y);

    Settings settings;
    GLuint tex = 0;
    Modelo nave;
    Modelo bomba;
    GLuint listaNave = 0, listaBomba = 0;
    // Where the craft put its lamps, in the eye's frame (GL keeps them so):
    // the ground of the next frame is lit by them there.
    bool lamparasPuestas = false;
    Lampara lamparasOjo[4] = {};
    // The level's vertices and normals in one GL buffer, made on its first draw.
    GLuint buffer = 0;
    const GameLevel* bufferNivel = nullptr;
    std::vector<std::uint16_t> indices; // one patch's quads
};

// The fixed GL state of the game: the ground's specular colour, light 0
// and the craft's four lamps, depth, fog, texturing, culling, the
// projection and the clear colour.
void estadoGL(const Settings& s);

} // namespace vessel3d
