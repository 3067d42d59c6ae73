#include "ScreenFlow.h"

ScreenFlow::ScreenFlow(ScreenFactory& factory) : factory_(factory) {}

void ScreenFlow::start()
{
    closeOverlay();
    game_ = factory_.makeGame();
}

UIScreen* ScreenFlow::current() const
{
    if (overlay_)
        return overlay_.get();
    return game_.get();
}

void ScreenFlow::closeOverlay()
{
    overlay_.reset();
    overlayKind_ = Overlay::None;
}

void ScreenFlow::openOverlay(Overlay kind, std::unique_ptr<UIScreen> screen)
{
    overlay_ = std::move(screen); // the overlay it replaces is deleted
    overlayKind_ = kind;
}

void ScreenFlow::resume()
{
    // A second Resume in the same frame finds the menu already closed.
    if (overlayKind_ == Overlay::Menu)
        closeOverlay();
}

void ScreenFlow::restart()
{
    closeOverlay();
    game_.reset(); // the old round goes before the new one is built
    game_ = factory_.makeGame();
    gameOverShown_ = false;
    pausePending_ = false;
}

void ScreenFlow::clear()
{
    closeOverlay();
    game_.reset();
}

FlowAction ScreenFlow::frame(const HeldKeys& keys)
{
    const int state = game_ ? game_->RoundState() : 0;
    if (state != 0 && !gameOverShown_) {
        openOverlay(Overlay::GameOver, factory_.makeGameOver(state == 1, game_->Score()));
        gameOverShown_ = true;
    }

    if (keys.q)
        return FlowAction::Quit;
    if (keys.escape) {
        escPending_ = true;
        return FlowAction::None;
    }
    if (keys.f11)
        return FlowAction::ToggleFullScreen;
    if (keys.p && state == 0) {
        pausePending_ = true;
        return FlowAction::None;
    }
    if (pausePending_) {
        pausePending_ = false;
        if (gameOverShown_)
            return FlowAction::None; // the round has ended: nothing to pause
        if (overlayKind_ == Overlay::Pause)
            closeOverlay();
        else
            openOverlay(Overlay::Pause, factory_.makePause());
        return FlowAction::None;
    }
    if (escPending_) {
        escPending_ = false;
        if (gameOverShown_) {
            restart();
        } else if (overlayKind_ == Overlay::Menu) {
            closeOverlay();
        } else {
            // Opening the menu over a pause replaces the pause screen.
            const Viewport& v = uiViewport();
            openOverlay(Overlay::Menu, factory_.makeMenu(v.width / 2 - 100, v.height / 2 - 125));
        }
    }
    return FlowAction::None;
}
