// Sleeping until input comes, for screens that stand still.
#pragma once

// The X connection SDL reads its events from, or -1 without one.
int eventConnection();

// Returns once an event is queued or the connection has data, or after
// timeoutMs (never for a negative timeoutMs). Without a connection it looks
// every 10 ms.
void waitForEvent(int connection, int timeoutMs);
