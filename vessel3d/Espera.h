// Waiting for the player without spending the processor: the pause and the
// end screen draw nothing new until an event comes.
#pragma once

namespace vessel3d {

// Returns as soon as an event waits in SDL's queue. Meanwhile it sleeps on
// the X connection, which a key or a mouse event wakes at once; without an
// X connection it looks every 10 ms.
void esperarEvento();

} // namespace vessel3d
