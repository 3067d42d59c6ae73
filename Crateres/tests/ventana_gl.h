// One GL window for the tests that draw: 800 x 600 like the game's, with
// software GL on the X server that DISPLAY names. SDL stays up until the
// program ends: closing it unloads the GL driver, and the leak check could
// then no longer tell the driver's own allocations from ours.
#pragma once

#include <SDL/SDL.h>

#include <string>

constexpr int kAnchoVentana = 800, kAltoVentana = 600;

// "" once the window is open, else why not.
inline std::string abrirVentanaGL()
{
    static std::string error = [] {
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return std::string(SDL_GetError());
        if (!SDL_SetVideoMode(kAnchoVentana, kAltoVentana, 32, SDL_OPENGL | SDL_DOUBLEBUF))
            return "a GL window needs an X server in DISPLAY: " + std::string(SDL_GetError());
        return std::string();
    }();
    return error;
}
