/*
 * Starts the game, runs its frame loop and switches the video mode. init must come before
 * mainLoop: it opens the window, sets the OpenGL state, creates the world and registers the input
 * listeners. Each frame then polls events, advances the world unless paused, draws it and swaps
 * buffers. Key handlers called during polling only change flags or reset the world, and the loop
 * picks these up in the same pass. Display options are read from Settings whenever the OpenGL
 * state is applied.
 */
#include "Pondra.h"

#include "CameraManager.h"
#include "EnemyManager.h"
#include "EventHandler.h"
#include "LightingManager.h"
#include "Settings.h"
#include "TextRenderer.h"
#include "VideoModeChangeObserver.h"
#include "World.h"

#include <SDL/SDL.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

Pondra* Pondra::getInstance()
{
    static Pondra* instance = new Pondra();
    return instance;
}

Pondra::Pondra() : eventHandler(EventHandler::getInstance())
{
}

// The cap applies to the wall time, before the speed factor: 250 ms at speed 2 gives 2 * 100 /
// 1000 = 0.2 seconds, while 16 ms at speed 1 gives 0.016.
double Pondra::stepSeconds(std::uint32_t elapsedMs, float speedFactor)
{
    return speedFactor * std::min(elapsedMs, maxStepMs) / 1000.0;
}

void Pondra::init()
{
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
        std::exit(1);
    }
    if (!setVideoMode(false)) {
        std::fprintf(stderr, "Unable to set video: %s\n", SDL_GetError());
        std::exit(1);
    }
    // OpenGL calls need the context that setVideoMode has just created, so this cannot move ahead
    // of it.
    initGL(false);
    // Without a usable font the texts are simply not drawn; say so once.
    const std::string fontProblem = TextRenderer::fontProblem();
    if (!fontProblem.empty())
        std::fprintf(stderr, "%s: %s; the game goes on without text\n", TextRenderer::fontPath,
                     fontProblem.c_str());

    // The lighting manager registers as the first mouse listener; the sun is
    // placed once the world (and so the map's size) exists.
    LightingManager* lights = LightingManager::getInstance();
    world = World::getInstance();
    lights->setupLights();
    world->reset();

    addVideoModeObserver(world);
    speed = 1.0f;
    CameraManager::getInstance()->setCameraType(1);

    eventHandler->addKeyboardListener(this);
    eventHandler->addMouseListener(CameraManager::getInstance());
    eventHandler->addKeyboardListener(CameraManager::getInstance());
    eventHandler->addMouseListener(this);

    world->getEnemyManager()->setSpawnTimer(0);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

bool Pondra::setVideoMode(bool fullscreen)
{
    const int width = fullscreen ? 1366 : 640;
    const int height = fullscreen ? 768 : 480;
    Uint32 flags = SDL_OPENGL | SDL_HWSURFACE | SDL_DOUBLEBUF;
    if (fullscreen)
        flags |= SDL_FULLSCREEN;
    if (!SDL_SetVideoMode(width, height, 32, flags))
        return false;
    std::atexit(SDL_Quit);
    // Recorded only after the mode was accepted, so a refused mode leaves the old size in
    // Settings.
    Settings::getInstance()->setScreenWidth(width);
    Settings::getInstance()->setScreenHeight(height);
    return true;
}

void Pondra::applyDisplaySettings()
{
    const Settings* s = Settings::getInstance();
    glShadeModel(s->getSmoothShading() ? GL_SMOOTH : GL_FLAT);
    glPolygonMode(GL_FRONT_AND_BACK, s->getWireframe() ? GL_LINE : GL_FILL);
    if (s->getTextures())
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
}

// Leaves the shade model alone, unlike applyDisplaySettings, so an overlay that changes it must
// put it back itself.
void Pondra::restoreDisplayState()
{
    glEnable(GL_LIGHTING);
    const Settings* s = Settings::getInstance();
    glPolygonMode(GL_FRONT_AND_BACK, s->getWireframe() ? GL_LINE : GL_FILL);
    if (s->getTextures())
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
}

void Pondra::setProjection(bool fullscreen)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const float aspect = fullscreen ? 16.0f / 9.0f : 4.0f / 3.0f;
    gluPerspective(45.0f, aspect, 1.0f, 10000.0f);
    // Leaves the modelview matrix selected, so later transforms do not land in the projection.
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
}

void Pondra::initGL(bool fullscreen)
{
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    applyDisplaySettings();
    setProjection(fullscreen);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_FOG);
    fogMode = GL_LINEAR;
    glFogi(GL_FOG_MODE, fogMode);
    const GLfloat fogColour[] = {0.01f, 0.01f, 0.01f, 1.0f};
    glFogfv(GL_FOG_COLOR, fogColour);
    glFogf(GL_FOG_DENSITY, 0.02f);
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    // Linear fog grows between these two distances: at 1500 the fog factor is (2000 - 1500) /
    // (2000 - 1000) = 0.5, half fog, and beyond 2000 only the fog colour is left.
    glFogf(GL_FOG_START, 1000.0f);
    glFogf(GL_FOG_END, 2000.0f);
}

// The clear follows the swap, so it prepares the next frame. A new clear colour therefore shows
// one frame after it is chosen, which is why mainLoop draws a still scene twice before it sleeps.
void Pondra::swapAndClear()
{
    SDL_GL_SwapBuffers();
    glClearColor(clearColour[0], clearColour[1], clearColour[2], 0);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Pondra::mainLoop()
{
    quitRequested = false;
    // The first frame therefore measures the time since SDL started; stepSeconds caps it at
    // maxStepMs.
    lastTick = 0;
    bool quit = false;
    bool drewStill = false;
    do {
        // Paused or with the round over, nothing moves until an event
        // comes: once a frame of that scene is on screen (and one more, so
        // the clear colour of a round just ended is in it), the loop sleeps.
        // The time asleep is not played.
        const bool still = paused || world->getState() != World::playing;
        if (still && drewStill) {
            EventHandler::waitForEvent();
            lastTick = SDL_GetTicks();
        }
        drewStill = still;
        const std::uint32_t now = SDL_GetTicks();
        // Unsigned subtraction stays right when the tick counter wraps round to zero.
        const std::uint32_t elapsed = now - lastTick;
        lastTick = now;
        quit = eventHandler->pollEvents();
        // Tested after polling, so a pause pressed in this frame already stops this update. The
        // clear colour also keeps its value while paused.
        if (!paused) {
            speed = Settings::getInstance()->getSpeed();
            world->update(stepSeconds(elapsed, speed));
            switch (world->getState()) {
            case World::won: clearColour[0] = 0; clearColour[1] = 1; clearColour[2] = 0; break;
            case World::lost: clearColour[0] = 1; clearColour[1] = 0; clearColour[2] = 0; break;
            default: clearColour[0] = 0; clearColour[1] = 0; clearColour[2] = 0.001f; break;
            }
        }
        world->render();
        swapAndClear();
    } while (!quitRequested && !quit);
    SDL_Quit();
}

void Pondra::enterPressed()
{
    World* w = World::getInstance();
    if (w->getState() == World::won || w->getState() == World::lost)
        w->reset();
}

void Pondra::addVideoModeObserver(VideoModeChangeObserver* observer)
{
    if (observer)
        videoModeObservers.push_back(observer);
}

// The OpenGL state is set again after the mode change, since a new video mode can bring a fresh
// context. Observers are told last, when Settings already holds the new size and fullscreen flag.
void Pondra::toggleFullscreen()
{
    const bool fullscreen = !Settings::getInstance()->getFullscreen();
    setVideoMode(fullscreen);
    initGL(fullscreen);
    Settings::getInstance()->setFullscreen(fullscreen);
    notifyVideoModeChanged();
}

void Pondra::notifyVideoModeChanged()
{
    // Works on a copy, because an observer that registers another one from its callback would grow
    // the member vector and invalidate the loop. The newcomer is first told at the next change.
    const std::vector<VideoModeChangeObserver*> observers = videoModeObservers;
    for (VideoModeChangeObserver* observer : observers)
        observer->videoModeChanged();
}
