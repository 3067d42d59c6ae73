// Component-kind ids: a positive integer per kind, given on the kind's first
// use from one process-wide counter that starts at 1. The first use may come
// from the loader thread or the main thread; a function-local static is
// initialised exactly once even when both race for it, and the counter is
// atomic, so no id is ever handed out twice.
#pragma once

int nextKindId();

template <class Kind>
int kindId() {
    static const int id = nextKindId();
    return id;
}
