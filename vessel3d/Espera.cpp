#include "Espera.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <poll.h>

namespace vessel3d {

namespace {

// The X connection's socket, or -1 when SDL does not run on X.
int conexionX()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) > 0 && info.subsystem == SDL_SYSWM_X11)
        return ConnectionNumber(info.info.x11.display);
    return -1;
}

} // namespace

void esperarEvento()
{
    const int fd = conexionX();
    SDL_Event ev;
    for (;;) {
        // Reads all the X connection holds into SDL's queue.
        SDL_PumpEvents();
        if (SDL_PeepEvents(&ev, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) != 0)
            return;
        if (fd < 0) {
            SDL_Delay(10);
            continue;
        }
        // Events that SDL makes itself (a quit request from a signal) are
        // not on the socket: look again at least four times a second.
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 250);
    }
}

} // namespace vessel3d
