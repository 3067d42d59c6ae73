#include "Video.h"

#include <SDL/SDL_syswm.h>
#include <sys/select.h>

#include <cstdio>

SDL_Surface* openGameWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) == -1)
        std::fprintf(stderr, "[Video Error]: %s\n", SDL_GetError());
    // SDL keeps the GL attributes in its video driver: when the driver did
    // not start there is nowhere to keep them (setting them would write
    // through a null driver), and the video mode below tries to start the
    // driver once more with SDL's own defaults.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // The depth test needs a depth buffer, asked for here with the window.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    }
    SDL_Surface* screen = SDL_SetVideoMode(1000, 800, 32, SDL_HWSURFACE | SDL_OPENGL);
    if (screen == nullptr)
        std::fprintf(stderr, "[Video Error]: %s\n", SDL_GetError());
    return screen;
}

namespace {
// The X connection's file, or -1 where SDL does not draw through X11.
int xConnection() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) > 0 && info.subsystem == SDL_SYSWM_X11)
        return ConnectionNumber(info.info.x11.display);
    return -1;
}
} // namespace

void waitForEvent() {
    const int fd = xConnection();
    if (fd < 0) {
        SDL_WaitEvent(nullptr);
        return;
    }
    for (;;) {
        // Pumping reads what the server has sent; whatever comes later
        // wakes the select below.
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0)
            return;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval tenth = {0, 100000};
        select(fd + 1, &readable, nullptr, nullptr, &tenth);
    }
}
