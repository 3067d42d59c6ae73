/*
 * Draws a whole frame and owns the GL objects it needs. The constructor loads the textures and
 * compiles the display lists, so a GL context must be current then and again at destruction. Each
 * frame, drawView paints the scene, the simulation advances, and drawOverlay paints the page on
 * top; drawOverlay also restores the filled polygon mode that a wireframe view changes. A counter
 * carried between frames decides whether the terrain is tested against the horizon.
 */
#include "Renderer.h"

#include <SDL/SDL.h>

#include <cmath>
#include <cstdio>

#include "AssetPath.h"
#include "TexturePixels.h"
#include "platform.h"

namespace {

// Reads a PNG and uploads it as RGB with repeat wrapping and linear
// filtering; a picture that cannot be read leaves its name empty and is
// reported.
void loadPngTexture(const std::string& path, GLuint name) {
    TexturePixels px;
    const std::string why = readTexturePng(path, px);
    if (!why.empty()) {
        std::printf("%s\n", why.c_str());
        std::fflush(stdout);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows of RGB bytes are packed without padding: a picture 5 wide has 15 bytes a row, which the
    // default alignment of 4 would read as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, px.width, px.height, 0, GL_RGB, GL_UNSIGNED_BYTE, px.rgb.data());
}

} // namespace

// The field and fonts are kept by reference, so both must outlive the renderer.
Renderer::Renderer(const std::string& folder, const HeightField& field, const OverlayFonts& fonts) : field_(field), fonts_(fonts), horizon_(field) {
    glGenTextures(kTextureCount, textures_);
    // The order must match TextureIndex: the seven asteroid pictures fill 2 to 8, and the first
    // sky picture falls on kSky1Tex = 9.
    static const char* const files[kTextureCount] = {
        "imagenes\\spacetexture.png", "imagenes\\terreno.png", "imagenes\\ab-1.png", "imagenes\\ab-2.png",
        "imagenes\\ab-3.png",         "imagenes\\ab-4.png",    "imagenes\\ab-5.png", "imagenes\\ab-6.png",
        "imagenes\\ab-7.png",         "imagenes\\sb1.png",     "imagenes\\sun-texture.png",
        "imagenes\\sb2.png",          "imagenes\\sb3.png",     "imagenes\\sb4.png"};
    for (int i = 0; i < kTextureCount; ++i)
        loadPngTexture(assetPath(folder, files[i]), textures_[i]);
    glBindTexture(GL_TEXTURE_2D, 0);
    terrain_ = compileTerrainLists(field);
    lists_ = compileSceneLists(Rocket{});
}

// The cached text textures are freed after this body, when texts_ is destroyed, so the context
// must last until then too.
Renderer::~Renderer() {
    deleteSceneLists(lists_);
    deleteTerrainLists(terrain_);
    glDeleteTextures(kTextureCount, textures_);
}

void Renderer::drawView(Game& g) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    aimCamera(g);
    applyOrbitCamera(*g.camera);

    const double a = g.lightAngle * 0.0174533;
    glShadeModel(g.smooth ? GL_SMOOTH : GL_FLAT);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glColor3f(1, 1, 1);
    const GLfloat diffuse[] = {0.992157f, 0.941176f, 0.077843f, 1};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glMaterialf(GL_FRONT, GL_SHININESS, 10);

    if (g.textures || !g.wireframe) {
        glEnable(GL_LIGHT0);
        // The fourth component 0 makes this a direction, and GL transforms it by the current
        // modelview matrix, so it is set after the camera to stay fixed in the world. The absolute
        // sine keeps the light from coming from below: 270 degrees gives a height of 1, as 90
        // does.
        const GLfloat position[] = {static_cast<GLfloat>(std::cos(a)), static_cast<GLfloat>(std::fabs(std::sin(a))), 0.3f, 0};
        glLightfv(GL_LIGHT0, GL_POSITION, position);
        glEnable(GL_LIGHTING);
        if (g.textures) {
            glEnable(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        }
        static const GLfloat ambients[4][4] = {{0.5f, 0, 0, 1}, {0, 0, 0.5f, 1}, {0, 0.5f, 0, 1}, {0.2f, 0.2f, 0.2f, 1}};
        // The order follows the settings page: red, blue, green, plain. The mask keeps the index
        // within the table, so 5 picks entry 1.
        glLightfv(GL_LIGHT0, GL_AMBIENT, ambients[g.lightColour & 3]);
    } else {
        glBindTexture(GL_TEXTURE_2D, 0);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    }

    TerrainView view;
    // A null horizon turns the hidden-ground test off for this frame.
    view.horizon = horizonRest_ > 0 ? nullptr : &horizon_;
    // The same point centres the sky box drawn at the end, so the two must stay in step.
    view.skyCentre[0] = g.rocket->position.x;
    view.skyCentre[1] = g.rocket->position.y;
    view.skyCentre[2] = g.rocket->position.z;
    if (g.textures)
        glBindTexture(GL_TEXTURE_2D, textures_[kTerrainTex]);
    // Textures win over wireframe: lines are drawn only with textures off and wireframe on,
    // matching the branch above.
    const int mode = !g.textures && g.wireframe ? 1 : 0;
    if (fullDetail) {
        drawTerrainCells(field_, mode);
        // Two triangles for each cell between the grid points.
        terrainSent = static_cast<std::size_t>(kFieldSize - 1) * (kFieldSize - 1) * 2;
    } else {
        const TerrainDrawn drawn = drawTerrain(terrain_, mode, view);
        terrainSent = drawn.sent;
        // With 400 parts, 19 hidden give 380 < 400 and start a rest, while 20 hidden do not. After
        // that the test is skipped for 7 frames and made again on the eighth, unless viewJumped
        // clears the counter sooner.
        if (horizonRest_ > 0)
            --horizonRest_;
        else if (drawn.partsHidden * 20 < drawn.parts)
            horizonRest_ = 7; // under a twentieth of the ground hidden
    }
    // Full detail draws every sphere as the game first did; the fast path
    // from display lists, and only those inside the view (asteroids wait
    // for their next throw 10000 below).
    const SceneLists* lists = fullDetail ? nullptr : &lists_;
    // Taken once the camera is in place, since the culling below must match this frame's view.
    const Frustum inView = currentFrustum();
    const Frustum* cull = fullDetail ? nullptr : &inView;
    if (g.textures)
        glBindTexture(GL_TEXTURE_2D, textures_[kRocketTex]);
    drawRocket(*g.rocket, lists, cull);
    glBindTexture(GL_TEXTURE_2D, textures_[kSunTex]);
    if (cull == nullptr || ballVisible(*cull, g.sun.x, g.sun.y, g.sun.z, 20))
        drawSun(g.sun, lists);
    for (int i = 0; i < kAsteroidCount; ++i) {
        const Asteroid& a = g.asteroids[i];
        // The remainder keeps the index within the seven asteroid pictures, so asteroid 7 shares
        // the picture of asteroid 0.
        glBindTexture(GL_TEXTURE_2D, textures_[kAsteroidTex1 + i % 7]);
        if (cull == nullptr || ballVisible(*cull, a.x, a.y, a.z, a.radius))
            drawAsteroid(a, lists);
    }

    SkyTextures sky;
    sky.sky1 = textures_[kSky1Tex];
    sky.sky2 = textures_[kSky2Tex];
    sky.sky3 = textures_[kSky3Tex];
    sky.sky4 = textures_[kSky4Tex];
    drawSkybox(g.rocket->position, sky);
}

void Renderer::drawOverlay(const Game& g) {
    glDisable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glBindTexture(GL_TEXTURE_2D, 0);
    // A wireframe view leaves polygons as outlines, which would reduce the text quads to empty
    // frames.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    // This runs before the page asks for its texts, so what the last frame drew is kept and the
    // rest is freed, even when the page draws nothing.
    texts_.nextFrame();
    switch (g.page) {
    case kMainMenu:
        drawMainMenu(fonts_, texts_, g.selected);
        break;
    case kSettings:
        drawSettings(fonts_, texts_, g.selected, g.wireframe, g.textures, g.smooth, g.lightMoving, g.lightColour, g.speed);
        break;
    case kHud:
        drawHud(fonts_, texts_, g.level, g.lives, g.rocket->fuel);
        break;
    case kMessage:
        drawMessage(fonts_, texts_, g.message);
        break;
    default:
        break;
    }
}

void renderFrame(Game& g, Renderer& r) {
    r.drawView(g);
    // The scene shows the state before this step and the overlay the state after it, so the HUD's
    // fuel can be one step ahead of the picture.
    simulateFrame(g, g.timer->read(platform::ticksMs()));
    r.drawOverlay(g);
    SDL_GL_SwapBuffers();
}
