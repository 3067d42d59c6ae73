// Everything a frame draws with: the 14 textures, the terrain, the display
// lists of the spheres and the rocket, and the overlay fonts; and the frame
// itself. Made after the window opens and made again after a full-screen
// switch (which may bring a new GL context).
#pragma once

#include <GL/gl.h>

#include <string>

#include "Game.h"
#include "Horizon.h"
#include "Overlay.h"
#include "Scene.h"

// Texture names, made together: rocket, terrain, asteroids 1 to 7, sky 1,
// sun, sky 2, sky 3, sky 4.
enum TextureIndex { kRocketTex, kTerrainTex, kAsteroidTex1, kSky1Tex = 9, kSunTex, kSky2Tex, kSky3Tex, kSky4Tex, kTextureCount };

class Renderer {
public:
    // Loads the textures from `folder` (a picture that cannot be read leaves
    // its name empty and says why) and builds the terrain from the field.
    Renderer(const std::string& folder, const HeightField& field, const OverlayFonts& fonts);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    GLuint texture(int index) const { return textures_[index]; }

    // The 3D scene of a frame from the game's camera: terrain, rocket with
    // its exhaust, sun, asteroids and the sky box.
    void drawView(Game& g);
    // The page over the scene.
    void drawOverlay(const Game& g);
    // The view jumped elsewhere: look for hidden ground in the next frame.
    void viewJumped() { horizonRest_ = 0; }

    // Full detail: the terrain cell by cell and every sphere drawn directly,
    // as the game first drew them, for comparing pictures with the fast
    // path.
    bool fullDetail = false;
    // Terrain triangles (or lines) sent in the last view.
    std::size_t terrainSent = 0;

private:
    GLuint textures_[kTextureCount] = {};
    TerrainLists terrain_;
    SceneLists lists_;
    const HeightField& field_;
    const OverlayFonts& fonts_;
    TextTextures texts_;
    Horizon horizon_;
    // Frames to draw before looking for hidden ground again: looking costs
    // the processor a few milliseconds, and in a view where it hid nothing
    // a frame ago it will most likely hide nothing now.
    int horizonRest_ = 0;

};

// One frame: the view, then (when not paused) the simulation of the time
// since the previous frame, the overlay, and the buffer swap.
void renderFrame(Game& g, Renderer& r);
