// The event value handed to the listeners.
#pragma once

class GameEvent {
public:
    virtual ~GameEvent() = default;
    int getEvent() const { return _event; }
    void setEvent(int e) { _event = e; }

private:
    int _event = 0;
};
