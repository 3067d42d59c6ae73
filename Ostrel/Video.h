// Starting SDL's video and opening the game's window.
#pragma once

#include <SDL/SDL.h>

// SDL's video (a failure is reported on standard error as "[Video Error]:
// ..." and start-up goes on), then the 1000 x 800 window, 32 bits, OpenGL,
// double buffered with a depth buffer. Null, after its message, when the
// window cannot be opened.
SDL_Surface* openGameWindow();

// Sleeps until an event is queued (and leaves it queued). With the X11
// video driver the program sleeps on the X connection, waking when the
// server sends something (or every tenth of a second); otherwise SDL looks
// for events every 10 ms.
void waitForEvent();
