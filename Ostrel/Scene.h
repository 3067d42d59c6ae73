// Drawing the world with OpenGL: the scene set-up, the terrain, the
// asteroids, the sun, the sky box, the rocket with its exhaust, and the
// camera.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "Asteroid.h"
#include "Frustum.h"
#include "HeightField.h"
#include "OrbitCamera.h"
#include "Rocket.h"
#include "TerrainMesh.h"

// The GL state of the scene: projection (45 degrees, aspect 1, 1 to 2000),
// depth test, back-face culling, light 0.
void initSceneGL();

// The terrain's vertex arrays and the blocks' index patterns, held by GL in
// buffer objects (or, where GL has none, in client memory).
struct TerrainLists {
    std::vector<TerrainChunk> chunks;
    TerrainPatterns patterns;
    std::vector<float> positions;       // client memory only where GL has no buffer objects
    std::vector<std::int16_t> normals;  // likewise
    GLuint buffers[3] = {};             // positions, normals, indices
    bool inBuffers = false;
    bool ready = false;
};
TerrainLists compileTerrainLists(const HeightField& field);
void deleteTerrainLists(TerrainLists& lists);

// How the terrain is drawn this frame: nothing of what the view, the sky
// box or nearer ground hides. The box (side 1024 round `skyCentre`) is drawn
// after the terrain with the depth test, so ground beyond its faces is
// painted over by the sky; and ground that nearer ground hides (see
// Horizon), looked at in parts of 8 x 8 cells, would fail the depth test.
// Lines hide nothing, and the sky box is then drawn as lines too: with
// lines every block in the view is drawn. The picture is the same as with
// every cell drawn.
struct TerrainView {
    double skyCentre[3] = {0, 0, 0};
    class Horizon* horizon = nullptr;
};
// Mode 0 triangles, 1 lines, with the current projection and view; the
// blocks' texture coordinates are generated on texture unit 0.
struct TerrainDrawn {
    std::size_t sent = 0;   // triangles (or lines) sent
    std::size_t blocks = 0; // blocks drawn
    std::size_t hidden = 0; // blocks in the view left out behind nearer ground
    std::size_t parts = 0, partsHidden = 0; // their parts looked at, and those left out
};
TerrainDrawn drawTerrain(const TerrainLists& lists, int mode, const TerrainView& view);

// The terrain as the game first drew it: every cell as two separate
// triangles (or lines), each vertex with its normal divided by 6, texture
// coordinate and position; the reference the fast drawing is compared with.
void drawTerrainCells(const HeightField& field, int mode);

// Display lists of the shapes drawn many times a frame, each made with the
// same quadric calls as the shape drawn directly: the sun, an asteroid of
// each radius 1 to 10, and the rocket's body and fins. With them, the
// exhaust is drawn from one vertex array.
struct SceneLists {
    GLuint base = 0; // 0: none, draw directly
};
SceneLists compileSceneLists(const Rocket& shape);
void deleteSceneLists(SceneLists& lists);

// A null `lists` (or a shape it has no list for) draws directly.
void drawAsteroid(const Asteroid& a, const SceneLists* lists);
void drawSun(const Sun& s, const SceneLists* lists);

// The names of the four sky pictures: sky 1 (z = z1, top and bottom),
// sky 2 (z = z0), sky 3 (x = x0), sky 4 (x = x1).
struct SkyTextures {
    GLuint sky1 = 0, sky2 = 0, sky3 = 0, sky4 = 0;
};
// A box of side 1024 centred on the rocket's nose.
void drawSkybox(const Vec3& centre, const SkyTextures& sky);

void applyOrbitCamera(const OrbitCamera& cam);

// The view of the current GL projection and model-view matrices.
Frustum currentFrustum();

// The rocket from GLU primitives, the crash effect stepped once per drawing,
// and the exhaust unless frozen: its particles inside `view` (all of them
// without a view).
void drawRocket(Rocket& r, const SceneLists* lists, const Frustum* view);
void drawExhaust(const Rocket& r, const SceneLists* lists, const Frustum* view);
