// Ostrel: land the rocket slowly and upright on one of the flattened pads
// while asteroids fly about. Start-up, the frame loop with its menu and
// round input, and the frame drawing.
#include <sched.h>

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "AssetPath.h"
#include "Game.h"
#include "HeightPictureFile.h"
#include "Overlay.h"
#include "Random.h"
#include "Scene.h"
#include "TexturePixels.h"
#include "Video.h"
#include "platform.h"

namespace {

// Texture names, made together: rocket, terrain, asteroids 1 to 7, sky 1,
// sun, sky 2, sky 3, sky 4.
enum TextureIndex { kRocketTex, kTerrainTex, kAsteroidTex1, kSky1Tex = 9, kSunTex, kSky2Tex, kSky3Tex, kSky4Tex, kTextureCount };

struct Textures {
    GLuint names[kTextureCount] = {};
};

// Reads a PNG and uploads it as RGB with repeat wrapping and linear
// filtering; a picture that cannot be read leaves its name empty.
void loadPngTexture(const std::string& path, GLuint name) {
    TexturePixels px;
    if (!readTexturePng(path, px).empty())
        return;
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, px.width, px.height, 0, GL_RGB, GL_UNSIGNED_BYTE, px.rgb.data());
}

void loadTextures(const std::string& folder, Textures& tex) {
    glGenTextures(kTextureCount, tex.names);
    static const char* const files[kTextureCount] = {
        "imagenes\\spacetexture.png", "imagenes\\terreno.png", "imagenes\\ab-1.png", "imagenes\\ab-2.png",
        "imagenes\\ab-3.png",         "imagenes\\ab-4.png",    "imagenes\\ab-5.png", "imagenes\\ab-6.png",
        "imagenes\\ab-7.png",         "imagenes\\sb1.png",     "imagenes\\sun-texture.png",
        "imagenes\\sb2.png",          "imagenes\\sb3.png",     "imagenes\\sb4.png"};
    for (int i = 0; i < kTextureCount; ++i)
        loadPngTexture(assetPath(folder, files[i]), tex.names[i]);
}

// The scene's GL state, a new rocket, camera and frame timer, and the two
// terrain lists (the old ones freed first).
void initScene(Game& g, TerrainLists& terrainLists) {
    initSceneGL();
    g.makeSceneObjects(platform::ticksMs());
    deleteTerrainLists(terrainLists);
    terrainLists = compileTerrainLists(g.field);
}

Key keyOf(SDLKey k) {
    switch (k) {
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_RETURN: return Key::Return;
    case SDLK_KP_ENTER: return Key::KeypadEnter;
    case SDLK_KP_PLUS: return Key::KeypadPlus;
    case SDLK_KP_MINUS: return Key::KeypadMinus;
    case SDLK_p: return Key::P;
    case SDLK_c: return Key::C;
    default: return Key::Other;
    }
}

void renderFrame(Game& g, const Textures& tex, const TerrainLists& terrainLists, const std::string& fontPath) {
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
        glLightfv(GL_LIGHT0, GL_AMBIENT, ambients[g.lightColour & 3]);
    } else {
        glBindTexture(GL_TEXTURE_2D, 0);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    }

    if (g.textures) {
        glBindTexture(GL_TEXTURE_2D, tex.names[kTerrainTex]);
        drawTerrain(terrainLists, 0);
    } else {
        drawTerrain(terrainLists, g.wireframe ? 1 : 0);
    }
    if (g.textures)
        glBindTexture(GL_TEXTURE_2D, tex.names[kRocketTex]);
    drawRocket(*g.rocket);
    glBindTexture(GL_TEXTURE_2D, tex.names[kSunTex]);
    drawSun(g.sun);
    for (int i = 0; i < kAsteroidCount; ++i) {
        glBindTexture(GL_TEXTURE_2D, tex.names[kAsteroidTex1 + i % 7]);
        drawAsteroid(g.asteroids[i]);
    }

    const double t = g.timer->read(platform::ticksMs());
    SkyTextures sky;
    sky.sky1 = tex.names[kSky1Tex];
    sky.sky2 = tex.names[kSky2Tex];
    sky.sky3 = tex.names[kSky3Tex];
    sky.sky4 = tex.names[kSky4Tex];
    drawSkybox(g.rocket->position, sky);

    simulateFrame(g, t);

    glDisable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glBindTexture(GL_TEXTURE_2D, 0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    switch (g.page) {
    case kMainMenu:
        drawMainMenu(fontPath, g.selected);
        break;
    case kSettings:
        drawSettings(fontPath, g.selected, g.wireframe, g.textures, g.smooth, g.lightMoving, g.lightColour, g.speed);
        break;
    case kHud:
        drawHud(fontPath, g.level, g.lives, g.rocket->fuel);
        break;
    case kMessage:
        drawMessage(fontPath, g.message);
        break;
    default:
        break;
    }
    SDL_GL_SwapBuffers();
}

HeldKeys heldKeys() {
    const Uint8* k = SDL_GetKeyState(nullptr);
    HeldKeys h;
    h.escape = k[SDLK_ESCAPE];
    h.q = k[SDLK_q];
    h.t = k[SDLK_t];
    h.w = k[SDLK_w];
    h.s = k[SDLK_s];
    h.f11 = k[SDLK_F11];
    h.space = k[SDLK_SPACE];
    h.up = k[SDLK_UP];
    h.down = k[SDLK_DOWN];
    h.left = k[SDLK_LEFT];
    h.right = k[SDLK_RIGHT];
    h.m = k[SDLK_m];
    h.r = k[SDLK_r];
    return h;
}


// The software renderer starts a drawing thread per processor of the
// machine; the game runs on the processors it is allowed, so it asks for
// that many (unless told otherwise).
void matchRendererThreads() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return;
    const int n = CPU_COUNT(&set);
    if (n > 0)
        setenv("LP_NUM_THREADS", std::to_string(n).c_str(), 0);
}

} // namespace

int main(int argc, char** argv) {
    matchRendererThreads();
    gameSrand(static_cast<unsigned>(std::time(nullptr)));
    const std::string folder = executableFolder(argc > 0 ? argv[0] : nullptr);

    SDL_Surface* screen = openGameWindow();
    if (screen == nullptr) {
        SDL_Quit();
        return 1;
    }
    if (TTF_Init() == -1) {
        std::printf("%s", SDL_GetError());
        std::fflush(stdout);
    }
    std::atexit(TTF_Quit);

    Textures tex;
    loadTextures(folder, tex);

    Game g;
    const std::string mapPath = assetPath(folder, "imagenes\\mapa.png");
    std::string why;
    SurfacePtr picture = readHeightPicture(SDL_RWFromFile(mapPath.c_str(), "rb"), why);
    if (!picture) {
        // Without its heights there is no ground to land on.
        if (why.compare(0, 15, "IMG_LoadPNG_RW:") != 0)
            why = mapPath + ": " + why;
        std::printf("%s\n", why.c_str());
        std::fflush(stdout);
        SDL_Quit();
        return 1;
    }
    buildHeightField(viewOfSurface(*picture), g.field, static_cast<unsigned>(std::time(nullptr)));
    picture.reset();
    computeTerrainNormals(g.field);

    TerrainLists terrainLists;
    initScene(g, terrainLists);
    g.respawnAsteroids();
    g.sun.texture = tex.names[kSunTex];
    const std::string fontPath = overlayFontPath(folder);

    while (!g.quit) {
        if (g.playing != kMenu) {
            beginRoundFrame(g);
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                switch (e.type) {
                case SDL_KEYDOWN:
                    roundKeyDown(g, keyOf(e.key.keysym.sym));
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    roundMouseDown(g, e.button.x, e.button.y, e.button.button == SDL_BUTTON_RIGHT);
                    break;
                case SDL_MOUSEMOTION:
                    roundMouseMotion(g, e.motion.x, e.motion.y);
                    break;
                case SDL_MOUSEBUTTONUP:
                    roundMouseUp(g);
                    break;
                case SDL_QUIT:
                    g.quit = true;
                    break;
                default:
                    break;
                }
            }
            HeldKeyActions act = roundHeldKeys(g, heldKeys());
            if (act.toggleFullScreen) {
                const Uint32 oldFlags = screen->flags;
                SDL_Surface* s = SDL_SetVideoMode(0, 0, 0, oldFlags ^ SDL_FULLSCREEN);
                if (s == nullptr)
                    s = SDL_SetVideoMode(0, 0, 0, oldFlags);
                if (s == nullptr)
                    std::exit(1);
                screen = s;
                // The switch may come with a new GL context: the textures
                // are loaded again and the lists compiled again.
                glDeleteTextures(kTextureCount, tex.names);
                loadTextures(folder, tex);
                g.sun.texture = tex.names[kSunTex];
                initScene(g, terrainLists);
            }
        } else {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_KEYDOWN)
                    menuKeyDown(g, keyOf(e.key.keysym.sym));
                else if (e.type == SDL_KEYUP)
                    menuKeyUp(g, keyOf(e.key.keysym.sym));
                else if (e.type == SDL_QUIT)
                    g.quit = true;
            }
        }
        settleRound(g);
        renderFrame(g, tex, terrainLists, fontPath);
    }
    SDL_Quit();
    return 0;
}
