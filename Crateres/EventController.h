// The event loop: drains SDL's queue and tells every listener once per pass.
#pragma once

#include <SDL/SDL_events.h>

#include <vector>

#include "EventListener.h"
#include "GameEvent.h"

class EventController {
public:
    static EventController* getInstance();
    virtual ~EventController() = default;

    // Listeners are told in registration order; the controller does not
    // own them.
    void addListener(EventListener* listener) { listeners.push_back(listener); }
    // Runs until a listener or a window close asks to quit; returns 0.
    int beginEventControl();
    // One pass: drain the queue, then tell every listener. False once the
    // loop should end.
    bool pasada(bool& quit);
    void controlMouse(int, int, int, int) {}
    // Returns when SDL has an event queued (left in the queue) or after
    // `maxMs`, looking every 10 ms: a game with nothing to show sleeps.
    static void esperarEvento(Uint32 maxMs);

private:
    GameEvent gameEvent;
    std::vector<EventListener*> listeners;
    SDL_Event event;
};
