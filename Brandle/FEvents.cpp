/*
 * Tries an event in three stages: minimise and restore, then the input dispatcher, then the
 * remaining window and user events. An SDL_ACTIVEEVENT whose state is not exactly SDL_APPACTIVE,
 * such as a focus change, passes on to the second stage.
 */
#include "FEvents.h"

#include "InputDispatch.h"

void FEvents::onEvent(const SDL_Event& event) { dispatch(event); }

void FEvents::dispatch(const SDL_Event& event) {
    if (event.type == SDL_ACTIVEEVENT && event.active.state == SDL_APPACTIVE) {
        if (event.active.gain) onRestore(); else onMinimize();
        return;
    }
    if (dispatchInputEvent(*this, event))
        return;
    switch (event.type) {
    case SDL_QUIT:
        onExit();
        break;
    case SDL_VIDEORESIZE:
        onResize(event.resize.w, event.resize.h);
        break;
    case SDL_VIDEOEXPOSE:
        onExpose();
        break;
    case SDL_USEREVENT:
        onUser(event.user.type, event.user.code, event.user.data1, event.user.data2);
        break;
    default:
        break;
    }
}
