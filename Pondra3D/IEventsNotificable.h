// What every object that takes keyboard, mouse or window-close events offers.
#pragma once

#include <SDL/SDL.h>

class IEventsNotificable {
public:
    virtual ~IEventsNotificable() = default;
    virtual void OnMouse(const SDL_Event& event) { (void)event; }
    virtual void OnKeyboard(const SDL_Event& event) = 0;
    virtual void OnQuit() = 0;
};
