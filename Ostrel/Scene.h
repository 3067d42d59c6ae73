// Drawing the world with OpenGL: the scene set-up, the terrain lists, the
// asteroids, the sun, the sky box, the rocket with its exhaust, and the
// camera.
#pragma once

#include <GL/gl.h>

#include <vector>

#include "Asteroid.h"
#include "HeightField.h"
#include "OrbitCamera.h"
#include "Rocket.h"

// The GL state of the scene: projection (45 degrees, aspect 1, 1 to 2000),
// depth test, back-face culling, light 0.
void initSceneGL();

// The terrain built once as indexed arrays, held by GL in buffer objects
// (or, where GL has none, in client memory), as triangles and as lines; each
// frame only the blocks of cells inside the view are drawn.
struct TerrainLists {
    TerrainMesh mesh;             // kept only where GL has no buffer objects
    std::vector<TerrainChunk> chunks;
    GLuint buffers[5] = {};       // positions, normals, texcoords, triangles, lines
    bool inBuffers = false;
    bool ready = false;
};
TerrainLists compileTerrainLists(const HeightField& field);
void deleteTerrainLists(TerrainLists& lists);
// Mode 0 triangles, 1 lines, with the current projection and view.
void drawTerrain(const TerrainLists& lists, int mode);

void drawAsteroid(const Asteroid& a);
void drawSun(const Sun& s);

// The names of the four sky pictures: sky 1 (z = z1, top and bottom),
// sky 2 (z = z0), sky 3 (x = x0), sky 4 (x = x1).
struct SkyTextures {
    GLuint sky1 = 0, sky2 = 0, sky3 = 0, sky4 = 0;
};
// A box of side 1024 centred on the rocket's nose.
void drawSkybox(const Vec3& centre, const SkyTextures& sky);

void applyOrbitCamera(const OrbitCamera& cam);

// The rocket from GLU primitives, the crash effect stepped once per drawing,
// and the exhaust unless frozen.
void drawRocket(Rocket& r);
void drawExhaust(const Rocket& r);
