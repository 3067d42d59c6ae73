// Hands SDL's focus, keyboard and mouse events to the like-named handlers of
// an event receiver (FEvents and InputAction share these handlers).
#pragma once

#include <SDL/SDL.h>

// Returns false for events that are not focus, key or mouse events; a focus
// event of another state (minimize, restore) reaches nothing here.
template <class Receiver>
bool dispatchInputEvent(Receiver& r, const SDL_Event& event) {
    switch (event.type) {
    case SDL_ACTIVEEVENT:
        if (event.active.state == SDL_APPMOUSEFOCUS) {
            if (event.active.gain) r.onMouseFocus(); else r.onMouseBlur();
        } else if (event.active.state == SDL_APPINPUTFOCUS) {
            if (event.active.gain) r.onInputFocus(); else r.onInputBlur();
        }
        return true;
    case SDL_KEYDOWN:
        r.onKeyDown(event.key.keysym.sym, event.key.keysym.mod, event.key.keysym.unicode);
        return true;
    case SDL_KEYUP:
        r.onKeyUp(event.key.keysym.sym, event.key.keysym.mod, event.key.keysym.unicode);
        return true;
    case SDL_MOUSEMOTION:
        r.onMouseMove(event.motion.x, event.motion.y, event.motion.xrel, event.motion.yrel,
                      (event.motion.state & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0,
                      (event.motion.state & SDL_BUTTON(SDL_BUTTON_RIGHT)) != 0,
                      (event.motion.state & SDL_BUTTON(SDL_BUTTON_MIDDLE)) != 0);
        return true;
    case SDL_MOUSEBUTTONDOWN:
        switch (event.button.button) {
        case SDL_BUTTON_LEFT: r.onLButtonDown(event.button.x, event.button.y); break;
        case SDL_BUTTON_MIDDLE: r.onMButtonDown(event.button.x, event.button.y); break;
        case SDL_BUTTON_RIGHT: r.onRButtonDown(event.button.x, event.button.y); break;
        default: break;
        }
        return true;
    case SDL_MOUSEBUTTONUP:
        switch (event.button.button) {
        case SDL_BUTTON_LEFT: r.onLButtonUp(event.button.x, event.button.y); break;
        case SDL_BUTTON_MIDDLE: r.onMButtonUp(event.button.x, event.button.y); break;
        case SDL_BUTTON_RIGHT: r.onRButtonUp(event.button.x, event.button.y); break;
        default: break;
        }
        return true;
    default:
        return false;
    }
}
