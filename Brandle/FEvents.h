// Turns one SDL event into a call of one of the virtual handlers. The game,
// every scene and every GUI element derive from it.
#pragma once

#include <SDL/SDL.h>
#include <cstdint>

class FEvents {
public:
    virtual ~FEvents() = default;
    virtual void onEvent(const SDL_Event& event);
    virtual void onInputFocus() {}
    virtual void onInputBlur() {}
    virtual void onKeyDown(SDLKey /*sym*/, SDLMod /*mod*/, std::uint16_t /*unicode*/) {}
    virtual void onKeyUp(SDLKey /*sym*/, SDLMod /*mod*/, std::uint16_t /*unicode*/) {}
    virtual void onMouseFocus() {}
    virtual void onMouseBlur() {}
    virtual void onMouseMove(int /*x*/, int /*y*/, int /*relX*/, int /*relY*/, bool /*left*/,
                             bool /*right*/, bool /*middle*/) {}
    virtual void onMouseWheel(bool /*up*/, bool /*down*/) {}
    virtual void onLButtonDown(int /*x*/, int /*y*/) {}
    virtual void onLButtonUp(int /*x*/, int /*y*/) {}
    virtual void onRButtonDown(int /*x*/, int /*y*/) {}
    virtual void onRButtonUp(int /*x*/, int /*y*/) {}
    virtual void onMButtonDown(int /*x*/, int /*y*/) {}
    virtual void onMButtonUp(int /*x*/, int /*y*/) {}
    virtual void onMinimize() {}
    virtual void onRestore() {}
    virtual void onResize(int /*w*/, int /*h*/) {}
    virtual void onExpose() {}
    virtual void onExit() {}
    virtual void onUser(std::uint8_t /*type*/, int /*code*/, void* /*data1*/, void* /*data2*/) {}

protected:
    // The dispatch itself, for overrides of onEvent that still want it.
    void dispatch(const SDL_Event& event);
};
