// Ostrel: land the rocket slowly and upright on one of the flattened pads
// while asteroids fly about. Start-up and the frame loop with its menu and
// round input.
#include <sched.h>

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "AssetPath.h"
#include "Game.h"
#include "HeightPictureFile.h"
#include "Random.h"
#include "Renderer.h"
#include "Video.h"
#include "platform.h"

namespace {

// The scene's GL state, a new rocket, camera and frame timer, and
// everything drawn with (the old set freed first).
void initScene(Game& g, std::unique_ptr<Renderer>& renderer, const std::string& folder, const OverlayFonts& fonts) {
    renderer.reset();
    initSceneGL();
    g.makeSceneObjects(platform::ticksMs());
    renderer = std::make_unique<Renderer>(folder, g.field, fonts);
    g.sun.texture = renderer->texture(kSunTex);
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
        std::printf("%s\n", SDL_GetError());
        std::fflush(stdout);
    }
    std::atexit(TTF_Quit);

    Game g;
    {
        const std::string mapPath = assetPath(folder, "imagenes\\mapa.png");
        std::string why;
        SurfacePtr picture = readHeightPicture(mapPath, why);
        if (!picture) {
            // Without its heights there is no ground to land on.
            std::printf("%s\n", why.c_str());
            std::fflush(stdout);
            SDL_Quit();
            return 1;
        }
        buildHeightField(viewOfSurface(*picture), g.field, static_cast<unsigned>(std::time(nullptr)));
    }
    computeTerrainNormals(g.field);

    const OverlayFonts fonts(overlayFontCandidates(folder));
    std::unique_ptr<Renderer> renderer;
    initScene(g, renderer, folder, fonts);
    g.respawnAsteroids();

    bool drawn = false;
    while (!g.quit) {
        if (drawn && waitsForInput(g, heldKeys())) {
            // Sleeps until an event comes; the time asleep is no frame's time.
            platform::waitForEvent(-1);
            g.timer->read(platform::ticksMs());
        }
        drawn = true;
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
                // The switch may come with a new GL context: everything
                // drawn with is made again.
                initScene(g, renderer, folder, fonts);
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
        renderFrame(g, *renderer);
    }
    renderer.reset();
    SDL_Quit();
    return 0;
}
