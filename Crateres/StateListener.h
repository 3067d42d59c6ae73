// Would be told of game state changes; nothing sends any.
#pragma once

#include "GameState.h"

class StateListener {
public:
    virtual ~StateListener() = default;
    void notifyMe(GameState state) { (void)state; }
};
