// The application: start-up, the frame loop, pause, restart, quit and the
// score.
#pragma once

#include "KeyboardListener.h"
#include "MouseListener.h"

#include <cstdint>
#include <vector>

class World;
class EventHandler;
class VideoModeChangeObserver;

class Pondra : public KeyboardListener, public MouseListener {
public:
    // A step never covers more than this much wall time, so a slow start
    // or a stalled frame cannot throw the ship through the ground.
    static constexpr std::uint32_t maxStepMs = 100;

    static Pondra* getInstance();

    void init();
    void mainLoop();

    void pPressed() override { paused = !paused; }
    void pReleased() override {}
    void qPressed() override { quitRequested = true; }
    void f11Pressed() override {}
    void enterPressed() override;

    bool isPaused() const { return paused; }
    void setPaused(bool p) { paused = p; }
    bool isQuitRequested() const { return quitRequested; }
    double getScreenHeight() const { return 480.0; }
    double getScreenWidth() const { return 640.0; }
    int getScore() const { return score; }
    void setScore(int s) { score = s; }

    void addVideoModeObserver(VideoModeChangeObserver* observer);
    void toggleFullscreen();
    void notifyVideoModeChanged();

    // Seconds of simulation for a frame: the wall time (capped) times the
    // speed factor.
    static double stepSeconds(std::uint32_t elapsedMs, float speed);
    // Shading, polygon mode and texturing from the settings.
    static void applyDisplaySettings();
    // After an overlay: lighting back on, then the display settings.
    static void restoreDisplayState();

private:
    Pondra();
    bool setVideoMode(bool fullscreen);
    void initGL(bool fullscreen);
    void setProjection(bool fullscreen);
    void swapAndClear();

    World* world = nullptr;
    EventHandler* eventHandler = nullptr;
    float speed = 1.0f;
    std::uint32_t lastTick = 0;
    bool paused = false;
    std::vector<VideoModeChangeObserver*> videoModeObservers;
    float clearColour[3] = {0, 0, 0};
    int fogMode = 0;
    bool quitRequested = false;
    int score = 0;
};
