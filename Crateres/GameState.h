// A game state value (0 at construction).
#pragma once

class GameState {
public:
    virtual ~GameState() = default;
    int getState() const { return _state; }
    void setState(int s) { _state = s; }

private:
    int _state = 0;
};
