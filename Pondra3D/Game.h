// The program: the window, the frame loop and the current scene.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <SDL/SDL.h>

#include "EventManager.h"
#include "Scene.h"

// Which frames are drawn. A scene whose picture moves is drawn every frame;
// a still one (Scene::IsStill) for two frames after each change (an event,
// a new scene, a new window), since a scene's clear colour only clears the
// frame after the one that sets it, and then no more until the next change.
// The loop still polls and updates every frame, so keys are answered at
// once while a menu or a paused round costs next to nothing.
class FrameDrawing {
public:
    void Changed() { _owed = 2; }
    bool Draw(bool still)
    {
        if (!still)
            return true;
        if (_owed == 0)
            return false;
        --_owed;
        return true;
    }

private:
    int _owed = 2;
};

class Game {
public:
    static Game* GetInstance();
    ~Game();

    void Init();
    void Run();
    void Release();
    [[noreturn]] void FatalExit();

    // Makes `next` (already initialised, or none to end the program) the
    // current scene. The switch happens in the frame loop once the running
    // handler or update has returned, so a scene may ask for it from inside
    // its own code. A later request in the same frame replaces an earlier one.
    void ChangeScene(Scene* next);
    // Carries out a requested switch: the old scene is released and deleted.
    void ApplySceneChange();

    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const { return _fullscreen; }

    void InitVideo();
    void InitGL();
    void SetVideoMode();

    EventManager* GetEventManager() const { return _events.get(); }
    SDL_Surface* GetScreen() const { return _screen; }
    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    float GetFps() const { return _fps; }
    float GetAspect() const { return _aspect; }
    Scene* GetCurrentScene() const { return _scene.get(); }

    // The frame-rate bookkeeping of one frame start (step 3 of the loop).
    void MeasureFrame(std::uint32_t now);

private:
    Game();
    void UpdateScene();
    void RenderScene();

    std::unique_ptr<Scene> _scene;
    std::unique_ptr<Scene> _pendingScene;
    bool _changePending = false;
    std::unique_ptr<EventManager> _events;
    std::int16_t _pollCountdown = 1;
    FrameDrawing _drawing;
    std::string _caption;
    float _fps = 0.0f;
    std::uint32_t _frameTime = 16;
    std::uint32_t _lastTicks = 0;
    int _height = 600;
    bool _videoDirty = false;
    int _width = 1067;
    SDL_Surface* _screen = nullptr;
    bool _fullscreen = false;
    int _bpp = 0;
    float _aspect;
};
