// Drains SDL's event queue and hands every event to the registered
// listeners of its kind, in registration order.
#pragma once

#include <SDL/SDL.h>

#include <vector>

class KeyboardListener;
class MouseListener;

class EventHandler {
public:
    static EventHandler* getInstance();
    virtual ~EventHandler() = default;

    void addKeyboardListener(KeyboardListener* listener);
    void addMouseListener(MouseListener* listener);
    // Listeners that are destroyed take themselves off the lists.
    void removeKeyboardListener(KeyboardListener* listener);
    void removeMouseListener(MouseListener* listener);

    // True when the program is to end; later events stay queued.
    bool pollEvents();
    // Sleeps until an event is queued (a frozen scene has nothing to draw
    // before one comes). Does not take the event from the queue.
    static void waitForEvent();
    // Hands one event to the listeners; true when the program is to end.
    bool dispatch(const SDL_Event& event);

private:
    EventHandler() = default;
    std::vector<KeyboardListener*> keyboardListeners;
    std::vector<MouseListener*> mouseListeners;
};
