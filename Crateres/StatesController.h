// A listener kept for game state changes; it keeps no state listeners and
// does nothing in a pass.
#pragma once

#include <vector>

#include "EventListener.h"
#include "GameState.h"
#include "StateListener.h"

class StatesController : public EventListener {
public:
    static StatesController* getInstance();
    void init();
    int addListener(StateListener*) { return 0; }
    int beginStateControl() { return 0; }
    GameState nextState(GameEvent) { return existingState; }
    void notifyMe(GameEvent) {}
    using EventListener::notifyMe;

private:
    GameState lastState;
    GameState existingState;
    std::vector<StateListener*> listeners;
};
