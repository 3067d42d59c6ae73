// Told once per pass of the event loop; setting quit ends the loop after the
// pass.
#pragma once

#include "GameEvent.h"

class EventListener {
public:
    virtual ~EventListener() = default;
    virtual void notifyMe(GameEvent event, bool& quit)
    {
        (void)event;
        (void)quit;
    }
};
