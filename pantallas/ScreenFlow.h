// Which screen is current: the round's game screen, or one overlay (main
// menu, pause, game over) over it. Only overlays are deleted when they
// close; the game screen is deleted only when a restart replaces it.
#pragma once

#include <memory>

#include "UIScreen.h"

// Makes the screens, so the switching can run without a window.
class ScreenFactory {
public:
    virtual ~ScreenFactory() = default;
    virtual std::unique_ptr<RoundScreen> makeGame() = 0;
    virtual std::unique_ptr<UIScreen> makeMenu(int x, int y) = 0;
    virtual std::unique_ptr<UIScreen> makePause() = 0;
    virtual std::unique_ptr<UIScreen> makeGameOver(bool won, int score) = 0;
};

// The global keys as held in this frame.
struct HeldKeys {
    bool q = false, escape = false, f11 = false, p = false;
};

enum class FlowAction { None, Quit, ToggleFullScreen };

enum class Overlay { None, Menu, Pause, GameOver };

class ScreenFlow {
public:
    explicit ScreenFlow(ScreenFactory& factory);

    void start();   // the first round
    void resume();  // the menu's Resume
    void restart(); // the menu's Restart, or Esc after the round ended
    // The round-end check and the global keys, once a frame after the events.
    FlowAction frame(const HeldKeys& keys);
    // Deletes every screen (before the window goes away).
    void clear();

    UIScreen* current() const;
    RoundScreen* game() const { return game_.get(); }
    Overlay overlay() const { return overlayKind_; }
    bool menuShown() const { return overlayKind_ == Overlay::Menu; }
    bool paused() const { return overlayKind_ == Overlay::Pause; }
    bool gameOverShown() const { return gameOverShown_; }
    // An overlay is current and no key is waiting for its release: the
    // picture changes only when input comes.
    bool standsStill() const { return overlay_ && !escPending_ && !pausePending_; }

private:
    void closeOverlay();
    void openOverlay(Overlay kind, std::unique_ptr<UIScreen> screen);

    ScreenFactory& factory_;
    std::unique_ptr<RoundScreen> game_;
    std::unique_ptr<UIScreen> overlay_;
    Overlay overlayKind_ = Overlay::None;
    bool pausePending_ = false;
    bool escPending_ = true; // so the first frame opens the menu
    bool gameOverShown_ = false;
};

// Whether the frame loop may sleep until the next event: the screen stands
// still and has been drawn twice since the last event (a screen may change
// in the frame after one, as the options title does, or the menu closing its
// options).
class IdleWatch {
public:
    bool maySleep(bool hadEvents, bool standsStill)
    {
        quietFrames_ = hadEvents || !standsStill ? 0 : quietFrames_ + 1;
        return quietFrames_ >= 2;
    }

private:
    int quietFrames_ = 0;
};
