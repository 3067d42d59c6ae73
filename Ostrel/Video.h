// Starting SDL's video and opening the game's window.
#pragma once

#include <SDL/SDL.h>

// SDL's video (a failure is reported on standard error as "[Video Error]:
// ..." and start-up goes on), then the 1000 x 800 window, 32 bits, OpenGL,
// double buffered with a depth buffer. Null, after its message, when the
// window cannot be opened.
SDL_Surface* openGameWindow();
