/*
 * Drains SDL's event queue and passes each key, mouse and quit event to the active listeners of
 * the matching list. PollEvents picks the list by event type and calls its Notify method, which
 * walks it in subscription order. Listeners are held as bare pointers, so one must be unsubscribed
 * from every list it joined before it is destroyed.
 */
#include "EventManager.h"

#include <exception>

bool EventManager::PollEvents()
{
    bool any = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        any = true;
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            NotifyKeyboard(event);
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            NotifyMouse(event);
            break;
        case SDL_QUIT:
            NotifyQuit();
            break;
        default:
            break;
        }
    }
    return any;
}

void EventManager::Subscribe(std::vector<Subscription>& list, IEventsNotificable* listener)
{
    // A listener already on the list is only switched on again, so it never gets one event twice:
    // SubscribeMouse followed by SubscribeKeyboard leaves a single record in _quit.
    for (Subscription& s : list) {
        if (s.listener == listener) {
            s.active = true;
            return;
        }
    }
    list.push_back(Subscription{listener, true});
}

// Clears the flag in place, so indices stay valid when a handler unsubscribes during a walk. A
// listener that is not on the list changes nothing.
void EventManager::Unsubscribe(std::vector<Subscription>& list, IEventsNotificable* listener)
{
    for (Subscription& s : list) {
        if (s.listener == listener)
            s.active = false;
    }
}

bool EventManager::SubscribeMouse(IEventsNotificable* listener)
{
    try {
        Subscribe(_mouse, listener);
        Subscribe(_quit, listener);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool EventManager::SubscribeKeyboard(IEventsNotificable* listener)
{
    try {
        Subscribe(_keyboard, listener);
        Subscribe(_quit, listener);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool EventManager::SubscribeQuit(IEventsNotificable* listener)
{
    try {
        Subscribe(_quit, listener);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// The quit record that SubscribeMouse added stays active; only UnsubscribeQuit withdraws it. The
// same holds for the keyboard.
void EventManager::UnsubscribeMouse(IEventsNotificable* listener) { Unsubscribe(_mouse, listener); }
void EventManager::UnsubscribeKeyboard(IEventsNotificable* listener) { Unsubscribe(_keyboard, listener); }
void EventManager::UnsubscribeQuit(IEventsNotificable* listener) { Unsubscribe(_quit, listener); }

// The walks go by index: a handler may subscribe a new listener, which
// appends to the list being walked.
bool EventManager::NotifyMouse(const SDL_Event& event)
{
    try {
        // The size is read again on each pass, so a listener added by a handler gets this same
        // event too. A std::exception from a handler ends the walk, and the listeners after it do
        // not get the event.
        for (size_t i = 0; i < _mouse.size(); ++i) {
            if (_mouse[i].active)
                _mouse[i].listener->OnMouse(event);
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool EventManager::NotifyKeyboard(const SDL_Event& event)
{
    try {
        for (size_t i = 0; i < _keyboard.size(); ++i) {
            if (_keyboard[i].active)
                _keyboard[i].listener->OnKeyboard(event);
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool EventManager::NotifyQuit()
{
    try {
        for (size_t i = 0; i < _quit.size(); ++i) {
            if (_quit[i].active)
                _quit[i].listener->OnQuit();
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}
