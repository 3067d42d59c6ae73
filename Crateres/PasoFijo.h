// The fixed simulation step against the wall clock.
#pragma once

#include <SDL/SDL_types.h>

// A pass that finds the step clock further behind than this, in ms, follows
// a gap (the pause, the menu, a stalled machine), not a slow frame.
constexpr Uint32 RETRASO_MAXIMO_MS = 250;

// How many steps of `largo` ms are due at tick `ahora`. `reloj` is the tick
// the last step stood for; it moves on by whole steps, so the part of a step
// not yet due is carried to the next pass and the simulation keeps wall
// time at any frame rate (20 steps a second at 50 ms).
// After a gap the pass runs one step and the clock starts again from
// `ahora`: catching up would run a burst of steps in one frame (and, on a
// machine that cannot keep up, ever more of them), so the game slows down
// rather than freeze or jump. Up to RETRASO_MAXIMO_MS of steps (5 at
// 50 ms, 12 at 20 ms, at least one) are caught up in one pass.
unsigned pasosDebidos(Uint32& reloj, Uint32 ahora, unsigned largo);
