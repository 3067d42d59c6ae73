// Hands SDL's events to the subscribed listeners. Records are never
// removed: withdrawing a listener only clears its active flag, and a later
// subscription sets it again, so each listener keeps its place in a list.
#pragma once

#include <vector>

#include "IEventsNotificable.h"

class EventManager {
public:
    struct Subscription {
        IEventsNotificable* listener;
        bool active;
    };

    // Hands every waiting event to its listeners; true when there was any
    // (also of a kind no listener takes, such as the window being uncovered).
    bool PollEvents();

    bool SubscribeMouse(IEventsNotificable* listener);    // mouse and quit lists
    bool SubscribeKeyboard(IEventsNotificable* listener); // keyboard and quit lists
    bool SubscribeQuit(IEventsNotificable* listener);
    void UnsubscribeMouse(IEventsNotificable* listener);
    void UnsubscribeKeyboard(IEventsNotificable* listener);
    void UnsubscribeQuit(IEventsNotificable* listener);

    bool NotifyMouse(const SDL_Event& event);
    bool NotifyKeyboard(const SDL_Event& event);
    bool NotifyQuit();

    const std::vector<Subscription>& MouseList() const { return _mouse; }
    const std::vector<Subscription>& KeyboardList() const { return _keyboard; }
    const std::vector<Subscription>& QuitList() const { return _quit; }

private:
    static void Subscribe(std::vector<Subscription>& list, IEventsNotificable* listener);
    static void Unsubscribe(std::vector<Subscription>& list, IEventsNotificable* listener);

    std::vector<Subscription> _mouse;
    std::vector<Subscription> _keyboard;
    std::vector<Subscription> _quit;
};
