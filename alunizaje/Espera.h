// Waiting for the player without spending the processor: the menu screens,
// the controls screen and a paused round that stands still draw nothing
// new until an event comes.
#pragma once

// Returns as soon as an event waits in SDL's queue (it stays there). Until
// then it sleeps on the X connection, which a key, a mouse move or an
// expose wakes at once; a quit request that SDL makes from a signal is not
// on that connection, so it looks at the queue at least 4 times a second.
// Without an X connection it looks every 10 ms.
void esperarEvento();
