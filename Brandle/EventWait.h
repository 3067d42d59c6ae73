// Sleeping until the window has input, for a frame loop whose picture stands
// still. Kept apart from the engine's headers: X11's own names (Font) clash
// with the engine's.
#pragma once

// Sleeps until the window's X connection brings something to read (an
// event, which the next SDL_PollEvent takes) or `ms` pass. Events SDL has
// already taken from the connection end the wait at once.
void waitForEvent(int ms);
