// The application: the window, the GL state, the frame loop and the keys of
// the whole game. One per process.
#pragma once

#include "FEvents.h"

#include <atomic>
#include <cstdint>
#include <thread>

class Game : public FEvents {
public:
    // The longest stretch of game time one simulation step covers: collision
    // detection is discrete, so a slow frame is split into steps this long.
    static constexpr int kMaxStepMs = 20;
    // The most game time one frame may carry (a stalled frame at a huge time
    // scale would otherwise overflow the millisecond count).
    static constexpr int kMaxFrameMs = 10000;

    static Game& instance();
    ~Game() override;

    int run();
    bool init();
    void update(int dtMs);
    void render();
    // The passes of one frame into the back buffer, without the swap.
    void drawFrame();

    void onEvent(const SDL_Event& event) override;
    void onKeyDown(SDLKey sym, SDLMod mod, std::uint16_t unicode) override;
    void onKeyUp(SDLKey sym, SDLMod mod, std::uint16_t unicode) override;
    void onExit() override;

    // The "Comenzar mision" button: a loading scene, a mission and the loader
    // thread that builds it. A start while one is still pending is ignored.
    void startMission();
    // Waits for a loader thread that is still running.
    void joinLoader();
    bool loaderBusy() const { return loaderBusy_; }

    // truncate((now - last) × timeScale), 0 while paused, at most kMaxFrameMs.
    static int frameTime(std::uint32_t now, std::uint32_t last, float timeScale, bool paused);
    // One simulation step: motion, input, cameras, collisions.
    void step(unsigned ms);

    bool running = true;
    bool paused = false;
    std::uint32_t lastTicks = 0;
    int width = 640;
    int height = 480;
    int fps = -1;
    float timeScale = 1.0f;
    bool speedUp = false;
    bool speedDown = false;

private:
    Game() = default;
    void shutdown();
    int sceneNumber_ = 0;
    std::thread loader_;
    std::atomic<bool> loaderBusy_{false};
    int missionId_ = -1; // the last mission scene made, or -1
};
