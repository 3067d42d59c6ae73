/*
 * Runs the program: init opens the window and GL context, checks the font and requests the menu
 * scene, then run loops until `running` is false and ends in shutdown. A frame carries out a
 * requested scene switch, drains SDL's events, advances the simulation by a scaled and capped
 * time, and draws unless the picture is standing still. The active camera and input component are
 * fetched from their managers at each use, because a switch or a handler may change them. Missions
 * are prepared on a second thread, which joinLoader collects before another one starts or the game
 * ends.
 */
#include "Game.h"

#include "CameraComponent.h"
#include "CameraManager.h"
#include "EffectManager.h"
#include "platform.h"
#include "Font.h"
#include "GameScene.h"
#include "GuiElement.h"
#include "GuiManager.h"
#include "InputComponent.h"
#include "InputManager.h"
#include "LoaderScene.h"
#include "MenuScene.h"
#include "MotionManager.h"
#include "PhysicsManager.h"
#include "RenderManager.h"
#include "SceneController.h"

#include <GL/glew.h>
#include <GL/glu.h>
#include <algorithm>
#include <cstdio>
#include <string>

Game& Game::instance() {
    static Game game;
    return game;
}

// Destroying a std::thread that is still joinable would terminate the program.
Game::~Game() { joinLoader(); }

int Game::frameTime(std::uint32_t now, std::uint32_t last, float scale, bool isPaused) {
    if (isPaused) return 0;
    // Unsigned subtraction survives the tick counter's wrap: now 5 and last 4294967290 give 11. At
    // scale 0.5 that is 5.5 ms, cut to 5.
    std::uint32_t elapsed = now - last;
    double ms = static_cast<double>(elapsed) * scale;
    // Written as a negated comparison so that a NaN also ends at the cap and never reaches the
    // integer cast.
    if (!(ms < kMaxFrameMs)) return kMaxFrameMs;
    if (ms < 0) return 0;
    return static_cast<int>(ms);
}

namespace {

// SDL reads these attributes when it sets the video mode, so they must be set before each
// SDL_SetVideoMode call.
void setGlAttributes(bool multisample) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_BUFFER_SIZE, 32);
    int accum = multisample ? 8 : 0;
    SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, accum);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, accum);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, accum);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, accum);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 2 : 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, 0);
}

} // namespace

bool Game::init() {
    // Every way start-up fails prints one line naming the cause.
    if (SDL_Init(0xFFFF) < 0) {
        std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
        return false;
    }
    setGlAttributes(true);
    SDL_WM_SetCaption("Brandle", "Brandle");
    SDL_Surface* screen = SDL_SetVideoMode(width, height, 32, SDL_HWSURFACE | SDL_OPENGL);
    if (!screen) {
        // No multisampled visual with an accumulation buffer here: ask again
        // without them.
        setGlAttributes(false);
        screen = SDL_SetVideoMode(width, height, 32, SDL_HWSURFACE | SDL_OPENGL);
        if (!screen) {
            std::fprintf(stderr, "Unable to set %dx%d video: %s\n", width, height, SDL_GetError());
            return false;
        }
    }
    if (SDL_Init(0xFFFF) < 0) {
        std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
        return false;
    }
    // No SDL timer is used (ticks and delays work without): its thread would
    // wake every millisecond, also while the game waits for input.
    SDL_QuitSubSystem(SDL_INIT_TIMER);

    glClearColor(0, 0, 0, 0);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(25, static_cast<double>(width) / height, 1, 100000);
    glClearDepth(1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_LIGHT0);
    glLoadIdentity();
    RenderManager::applyLight(true);
    glLoadIdentity();

    // GLEW looks up its functions in the current context, so this must follow the video mode. The
    // pointers are tested as well, since glewInit can succeed on a driver without them.
    GLenum glew = glewInit();
    if (glew != GLEW_OK || !glGenBuffers || !glBufferData || !glVertexAttribPointer ||
        !glEnableVertexAttribArray || !glActiveTexture) {
        std::fprintf(stderr, "glewInit failed: %s\n",
                     glew != GLEW_OK ? reinterpret_cast<const char*>(glewGetErrorString(glew))
                                     : "buffer objects are not available");
        return false;
    }

    // The text font is checked now, so a missing or broken font file ends the
    // program with a message instead of failing in the middle of a frame.
    std::string fontError;
    if (!Font::create("OpenSans-SemiBold.ttf", fontError)) {
        std::fprintf(stderr, "%s\n", fontError.c_str());
        return false;
    }

    PhysicsManager::instance().gravity = Vec3(0, -1.622f, 0);

    auto menu = std::make_unique<MenuScene>();
    menu->load();
    // Taken before the move below, after which `menu` is null.
    int id = menu->id;
    SceneController::instance().registerScene(std::move(menu));
    SceneController::instance().requestScene(id);
    return true;
}

int Game::run() {
    if (!init()) {
        // Also cleans up after an init that stopped halfway.
        shutdown();
        return -1;
    }
    SceneController& controller = SceneController::instance();
    std::uint32_t fpsStart = SDL_GetTicks();
    lastTicks = SDL_GetTicks();
    int frames = 0;
    // A still screen (the scene is waiting) is drawn once when it comes up
    // and again only after an event, and sleeps in between.
    bool wasStill = false;
    while (running) {
        // Scenes change only here, between frames. Restarting the clock keeps the time spent
        // switching out of the new scene's first step.
        if (controller.switchScene()) {
            lastTicks = SDL_GetTicks();
            paused = false;
        }
        bool answered = false;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            onEvent(event);
            answered = true;
        }

        std::uint32_t now = SDL_GetTicks();
        update(frameTime(now, lastTicks, timeScale, paused));
        lastTicks = now;

        FScene* scene = controller.current();
        // A pending switch counts as not still, so the loop goes round to carry it out without
        // sleeping first.
        bool still = scene && scene->waiting() && !controller.hasPendingSwitch();
        std::uint32_t renderStart = SDL_GetTicks();
        // Skips drawing only if this frame and the last were both still and no event came in
        // between.
        if (!still || !wasStill || answered) {
            render();
            ++frames;
        }
        wasStill = still;

        std::uint32_t ticks = SDL_GetTicks();
        if (ticks - fpsStart >= 1000) {
            fps = frames;
            frames = 0;
            std::string caption = std::to_string(fps) + " FPS";
            SDL_WM_SetCaption(caption.c_str(), caption.c_str());
            fpsStart = SDL_GetTicks();
        }
        if (still) {
            // Any key, click or exposure ends the sleep at once; the caption
            // still changes once a second.
            platform::waitForEvent(1000);
            continue;
        }
        std::uint32_t spent = SDL_GetTicks() - renderStart;
        // Paces moving scenes to at least 8 ms per draw: one that took 3 ms is followed by a delay
        // of 5.
        if (spent < 8) SDL_Delay(8 - spent);
    }
    shutdown();
    return 0;
}

// The order matters: the loader thread works on scenes and must end before they are cleared, the
// active pointers are reset before the components behind them can go, and the font's GL objects
// are deleted before SDL_Quit takes the context down.
void Game::shutdown() {
    joinLoader();
    CameraManager::instance().active = nullptr;
    InputManager::instance().active = nullptr;
    SceneController::instance().clear();
    Font::destroy();
    SDL_Quit();
}

// Cameras come after motion and input, so they follow the positions this slice has produced. Each
// slice also loads the active camera's view, and the last one stays for drawing.
void Game::step(unsigned ms) {
    MotionManager::instance().update(ms);
    if (InputComponent* input = InputManager::instance().active) input->update(ms);
    CameraManager::instance().update(ms);
    PhysicsManager::instance().update();
}

void Game::update(int dtMs) {
    // Changes the scale by 0.01 per frame while the key is held. This frame's time is already
    // computed, so the new scale counts from the next one.
    if (speedUp) timeScale += 0.01f;
    if (speedDown) {
        timeScale -= 0.01f;
        if (timeScale < 0.1f) timeScale = 0.1f;
    }
    int remaining = std::max(dtMs, 0);
    // Cuts the frame into slices of at most kMaxStepMs; with a limit of 20, a frame of 50 would
    // run as 20, 20 and 10. The body runs once even for 0 ms, so a paused game still gets its
    // camera view. The GUI and the scene below receive the whole frame time in one call.
    do {
        int ms = std::min(remaining, kMaxStepMs);
        step(static_cast<unsigned>(ms));
        remaining -= ms;
    } while (remaining > 0);
    CameraComponent* camera = CameraManager::instance().active;
    if (camera && camera->gui) camera->gui->update(static_cast<unsigned>(std::max(dtMs, 0)));
    if (FScene* scene = SceneController::instance().current()) scene->update(dtMs);
}

void Game::drawFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    RenderManager::instance().renderPass(0);
    EffectManager::instance().renderEffects();
    RenderManager::instance().renderPass(1);
    // Drawn last, over the finished 3D picture.
    GuiManager::instance().renderGui();
}

void Game::render() {
    drawFrame();
    SDL_GL_SwapBuffers();
}

// Offers the event to all four receivers in turn; none can stop it from reaching the next. The
// pointers are read just before use, because an earlier handler may have replaced the active
// camera or input.
void Game::onEvent(const SDL_Event& event) {
    dispatch(event);
    if (FScene* scene = SceneController::instance().current()) scene->onEvent(event);
    if (InputComponent* input = InputManager::instance().active) input->onEvent(event);
    CameraComponent* camera = CameraManager::instance().active;
    if (camera && camera->gui) camera->gui->onEvent(event);
}

void Game::onKeyDown(SDLKey sym, SDLMod, std::uint16_t) {
    switch (sym) {
    case SDLK_RETURN:
        sceneNumber_ = sceneNumber_ == 0 ? 1 : 0;
        SceneController::instance().requestScene(sceneNumber_);
        break;
    case SDLK_q: running = false; break;
    case SDLK_KP_MINUS: speedDown = true; break;
    case SDLK_KP_PLUS: speedUp = true; break;
    default: break;
    }
}

void Game::onKeyUp(SDLKey sym, SDLMod, std::uint16_t) {
    switch (sym) {
    case SDLK_KP_MINUS: speedDown = false; break;
    case SDLK_KP_PLUS: speedUp = false; break;
    default: break;
    }
}

void Game::onExit() { running = false; }

void Game::joinLoader() {
    // Joining a thread that was never started or is already joined would throw.
    if (loader_.joinable()) loader_.join();
}

void Game::startMission() {
    SceneController& controller = SceneController::instance();
    // Ignores a repeated request while a mission is loading or a scene change is due.
    if (loaderBusy_ || controller.hasPendingSwitch()) return;
    // A finished thread stays joinable until joined, and assigning a new one over it would
    // terminate the program.
    joinLoader();
    auto loader = std::make_unique<LoaderScene>();
    loader->load();
    LoaderScene* raw = loader.get();
    int loaderId = loader->id;
    controller.registerScene(std::move(loader));
    controller.requestScene(loaderId);
    // A new mission replaces the finished one: it is dropped now and
    // destroyed once the loading screen is shown.
    if (missionId_ >= 0) controller.unregister(missionId_);
    auto mission = std::make_unique<GameScene>();
    missionId_ = mission->id;
    raw->setTarget(std::move(mission));
    // Set before the thread starts; set afterwards, it could overwrite the false of a loader that
    // finished quickly and block every later mission.
    loaderBusy_ = true;
    loader_ = std::thread([this, raw] {
        LoaderScene::run(raw, SceneController::instance());
        loaderBusy_ = false;
    });
}
