/*
 * Opens the window, runs the frame loop and owns the current scene and the event manager. Each
 * pass of Run measures time, applies a changed window mode, hands out events, switches scenes if
 * asked, updates, draws when needed and sleeps off the rest of the frame. Handlers and updates
 * only leave requests in _pendingScene and _videoDirty, which the loop carries out between its
 * steps. Init must come before Run, and an empty _scene ends the loop.
 */
#include "Game.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL/SDL_ttf.h>

#include "GameMenu.h"
#include "GameState.h"
#include "platform.h"

Game* Game::GetInstance()
{
    static Game instance;
    return &instance;
}

// The menu is only built here: its textures need an OpenGL context, so its Init waits for
// Game::Init. The aspect is 1067 / 600, about 1.78.
Game::Game()
    : _scene(std::make_unique<GameMenu>()),
      _events(std::make_unique<EventManager>()),
      _aspect(static_cast<float>(_width) / static_cast<float>(_height))
{
}

Game::~Game() = default;

void Game::Init()
{
    InitVideo();
    InitGL();
    if (_scene)
        _scene->Init();
    // Taken after the scene has loaded, so the first frame's time does not include the loading.
    _lastTicks = SDL_GetTicks();
    _pollCountdown = 1;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

void Game::InitVideo()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "Video mode set failed: %s\n", SDL_GetError());
        FatalExit();
    }
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (!info) {
        std::fprintf(stderr, "Video query failed: %s\n", SDL_GetError());
        FatalExit();
    }
    _bpp = info->vfmt->BitsPerPixel;
    // These attributes act on the next SDL_SetVideoMode, so they must be set before InitGL calls
    // it.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

void Game::SetVideoMode()
{
    Uint32 flags = SDL_HWSURFACE | SDL_OPENGL;
    if (_fullscreen)
        flags |= SDL_FULLSCREEN;
    _screen = SDL_SetVideoMode(_width, _height, _bpp, flags);
    if (!_screen) {
        std::fprintf(stderr, "Set video mode failed: %s\n", SDL_GetError());
        FatalExit();
    }
}

void Game::InitGL()
{
    SetVideoMode();
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glViewport(0, 0, _width, _height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(90.0, _aspect, 1.0, 1024.0);
    glMatrixMode(GL_MODELVIEW);
}

void Game::MeasureFrame(std::uint32_t now)
{
    // Unsigned subtraction stays right when the tick counter wraps. 16 ms gives 62.5 frames per
    // second; two calls within the same millisecond keep the old rate instead of dividing by zero.
    const std::uint32_t elapsed = now - _lastTicks;
    _lastTicks = now;
    if (elapsed != 0)
        _fps = 1000.0f / static_cast<float>(elapsed);
}

void Game::Run()
{
    for (;;) {
        MeasureFrame(SDL_GetTicks());
        GameState::GetInstance();
        if (_videoDirty) {
            InitGL();
            _videoDirty = false;
            _drawing.Changed();
        }
        if (--_pollCountdown <= 0) {
            if (_events && _events->PollEvents())
                _drawing.Changed();
            _pollCountdown = 1;
        }
        // Carries out a switch asked for by an event handler, so the old scene is not updated once
        // more. The second call does the same for a switch asked for by the update, before
        // anything is drawn.
        ApplySceneChange();
        if (!_scene)
            break;
        UpdateScene();
        ApplySceneChange();
        if (!_scene)
            break;
        if (_drawing.Draw(_scene->IsStill()))
            RenderScene();
        // Counted from the start of the frame: one that took 5 ms sleeps for 11, and one that took
        // 16 or more does not sleep.
        const std::uint32_t spent = SDL_GetTicks() - _lastTicks;
        if (spent < _frameTime)
            platform::sleepMs(_frameTime - spent);
    }
}

void Game::UpdateScene()
{
    _scene->Update(_lastTicks);
    char caption[64];
    std::snprintf(caption, sizeof caption, "Pondra 3D    -    FPS: %4.2f", _fps);
    // Each change of the caption is a round trip to the X server: the same
    // text is not sent again.
    if (_caption != caption) {
        _caption = caption;
        SDL_WM_SetCaption(caption, nullptr);
    }
}

void Game::RenderScene()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(0.1f, 0.1f, 0.8f, 0.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    _scene->Render(_lastTicks);
    SDL_GL_SwapBuffers();
}

// Takes ownership of `next`. A request being replaced was already initialised, so it is released
// before reset deletes it. Null is a real request, and _changePending tells it from no request at
// all.
void Game::ChangeScene(Scene* next)
{
    if (_changePending && _pendingScene)
        _pendingScene->Release();
    _pendingScene.reset(next);
    _changePending = true;
}

void Game::ApplySceneChange()
{
    if (!_changePending)
        return;
    _changePending = false;
    if (_scene)
        _scene->Release();
    // The assignment deletes the old scene, which is why its Release comes first. After a null
    // request _scene is empty and Run stops.
    _scene = std::move(_pendingScene);
    _drawing.Changed();
}

void Game::SetFullscreen(bool fullscreen)
{
    if (fullscreen == _fullscreen)
        return;
    _fullscreen = fullscreen;
    _videoDirty = true;
}

void Game::Release()
{
    // Scenes go first, while the event manager and SDL still exist. _screen is only cleared below,
    // since SDL itself frees the video surface.
    if (_pendingScene) {
        _pendingScene->Release();
        _pendingScene.reset();
    }
    _changePending = false;
    if (_scene) {
        _scene->Release();
        _scene.reset();
    }
    _screen = nullptr;
    _events.reset();
    if (TTF_WasInit())
        TTF_Quit();
    SDL_Quit();
}

void Game::FatalExit()
{
    Release();
    std::exit(1);
}
