// The base of the input actions: the FEvents handlers for one entity.
#pragma once

#include <SDL/SDL.h>
#include <cstdint>

class Entity;

class InputAction {
public:
    virtual ~InputAction() = default;
    virtual void update(unsigned /*ms*/) {}
    // Dispatches like FEvents, except that an SDL_ACTIVEEVENT reaches only the
    // focus handlers and window, quit and user events reach nothing.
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

    Entity* entity = nullptr;
};
