/*
 * Peeks at SDL's own queue before polling the X socket, because an event SDL has already read no
 * longer makes the socket readable and would otherwise wait out the timeout.
 */
#include "EventWait.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

void waitForEvent(int ms) {
    SDL_PumpEvents();
    SDL_Event pending;
    if (SDL_PeepEvents(&pending, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) == 1 && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) {
        pollfd fd{ConnectionNumber(info.info.x11.display), POLLIN, 0};
        poll(&fd, 1, ms);
    } else {
        SDL_Delay(10); // no X connection to watch: look again soon
    }
}
