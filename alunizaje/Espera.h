// Waiting for the player without spending the processor: the menu screens,
// the controls screen and a paused round that stands still draw nothing
// new until an event comes.
#pragma once

class Carga;

// Returns as soon as an event waits in SDL's queue (it stays there). Until
// then it sleeps on the X connection, which a key, a mouse move or an
// expose wakes at once; a quit request that SDL makes from a signal is not
// on that connection, so it looks at the queue at least 4 times a second.
// Without an X connection it looks every 10 ms.
void esperarEvento();

// The same, but first runs the steps left in `carga`, one at a time, for as
// long as no event waits: an event waits at most one step (a picture, about
// 40 ms in software GL).
void esperarEvento(Carga& carga);
