#include "Video.h"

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
