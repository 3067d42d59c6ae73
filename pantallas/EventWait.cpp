#include "EventWait.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>

#include <poll.h>

int eventConnection()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) > 0 && info.subsystem == SDL_SYSWM_X11)
        return ConnectionNumber(info.info.x11.display);
    return -1;
}

namespace {
bool eventQueued()
{
    // Pumping moves whatever Xlib has already read into SDL's queue, so an
    // empty queue afterwards means that the next event is still on the wire.
    SDL_PumpEvents();
    SDL_Event event;
    return SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0;
}
} // namespace

void waitForEvent(int connection, int timeoutMs)
{
    if (eventQueued())
        return;
    if (connection >= 0) {
        pollfd fd{connection, POLLIN, 0};
        poll(&fd, 1, timeoutMs);
        return;
    }
    for (int waited = 0; (timeoutMs < 0 || waited < timeoutMs) && !eventQueued(); waited += 10)
        SDL_Delay(10);
}
