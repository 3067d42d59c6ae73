/*
 * Sleeps until SDL has an event, looking at the queue without taking anything from it, so the
 * caller still reads the event itself.
 */
#include "Espera.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <poll.h>

#include "Carga.h"

namespace {

int socketX() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11)
        return -1;
    return ConnectionNumber(info.info.x11.display);
}

bool hayEvento() {
    SDL_Event ev;
    SDL_PumpEvents(); // moves what X has sent into SDL's queue
    return SDL_PeepEvents(&ev, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0;
}

} // namespace

void esperarEvento() {
    // Asked once, on the first call, and kept even when it is -1, so the window must exist by
    // then.
    static const int fd = socketX();
    while (!hayEvento()) {
        if (fd < 0) {
            SDL_Delay(10);
        } else {
            pollfd p = {fd, POLLIN, 0};
            poll(&p, 1, 250);
        }
    }
}

void esperarEvento(Carga& carga) {
    while (!hayEvento() && carga.paso()) {
    }
    esperarEvento();
}
