/*
 * Takes SDL events off the queue and calls the matching handler of each registered listener, in
 * order of registration. pollEvents() feeds dispatch(), whose true result means quit and travels
 * back to the caller. Listeners are held as plain pointers and not owned, so one must be removed
 * before it is destroyed.
 */
#include "EventHandler.h"

#include "KeyboardListener.h"
#include "MouseListener.h"
#include "platform.h"

#include <algorithm>

EventHandler* EventHandler::getInstance()
{
    // Lives until the process ends: listeners may still reach it at exit.
    static EventHandler* instance = new EventHandler();
    return instance;
}

// Null is ignored, but duplicates are not: a listener added twice is called twice for each event.
void EventHandler::addKeyboardListener(KeyboardListener* listener)
{
    if (listener)
        keyboardListeners.push_back(listener);
}

void EventHandler::addMouseListener(MouseListener* listener)
{
    if (listener)
        mouseListeners.push_back(listener);
}

// Erases every copy of the pointer, so one call undoes repeated additions; a pointer that is not
// registered changes nothing.
void EventHandler::removeKeyboardListener(KeyboardListener* listener)
{
    keyboardListeners.erase(std::remove(keyboardListeners.begin(), keyboardListeners.end(), listener),
                            keyboardListeners.end());
}

void EventHandler::removeMouseListener(MouseListener* listener)
{
    mouseListeners.erase(std::remove(mouseListeners.begin(), mouseListeners.end(), listener),
                         mouseListeners.end());
}

// Returns without waiting once the queue is empty. On quit it stops at once and leaves later
// events in the queue.
bool EventHandler::pollEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (dispatch(event))
            return true;
    }
    return false;
}

void EventHandler::waitForEvent()
{
    platform::waitForEvent(-1);
}

namespace {

// Calls through a member pointer, which still dispatches virtually, so a listener's override runs.
// The size is read again on each pass, so a listener added by a handler also receives the current
// event.
template <typename Listener>
void each(const std::vector<Listener*>& listeners, void (Listener::*handler)())
{
    // By index: a handler may register a listener, which may grow the list.
    for (size_t i = 0; i < listeners.size(); ++i)
        (listeners[i]->*handler)();
}

} // namespace

bool EventHandler::dispatch(const SDL_Event& event)
{
    using K = KeyboardListener;
    using M = MouseListener;
    // References, not copies: the loops must see listeners that are added while they run.
    const auto& keys = keyboardListeners;
    const auto& mice = mouseListeners;
    switch (event.type) {
    case SDL_KEYDOWN:
        switch (event.key.keysym.sym) {
        case SDLK_RETURN: each(keys, &K::enterPressed); break;
        // Returns before any listener is called, so listeners are not told about Escape.
        case SDLK_ESCAPE: return true;
        case SDLK_a: each(keys, &K::aPressed); break;
        case SDLK_c: each(keys, &K::cPressed); break;
        case SDLK_p: each(keys, &K::pPressed); break;
        case SDLK_q: each(keys, &K::qPressed); break;
        case SDLK_UP: each(keys, &K::upPressed); break;
        case SDLK_DOWN: each(keys, &K::downPressed); break;
        case SDLK_RIGHT: each(keys, &K::rightPressed); break;
        case SDLK_LEFT: each(keys, &K::leftPressed); break;
        case SDLK_F11: each(keys, &K::f11Pressed); break;
        default: break;
        }
        break;
    case SDL_KEYUP:
        switch (event.key.keysym.sym) {
        // Escape quits on release as well as on press; either event alone is enough.
        case SDLK_ESCAPE: return true;
        case SDLK_p: each(keys, &K::pReleased); break;
        case SDLK_q: each(keys, &K::qReleased); break;
        case SDLK_UP: each(keys, &K::upReleased); break;
        case SDLK_DOWN: each(keys, &K::downReleased); break;
        case SDLK_RIGHT: each(keys, &K::rightReleased); break;
        case SDLK_LEFT: each(keys, &K::leftReleased); break;
        case SDLK_RETURN: each(keys, &K::enterReleased); break;
        default: break;
        }
        break;
    case SDL_QUIT:
        return true;
    case SDL_MOUSEMOTION:
        // Motion carries arguments, which each() cannot pass on, so the loop is written out here,
        // by index for the same reason.
        for (size_t i = 0; i < mice.size(); ++i)
            mice[i]->mouseMoved(event.motion.xrel, event.motion.yrel, event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            each(mice, &M::leftButtonDown);
        else if (event.button.button == SDL_BUTTON_RIGHT)
            each(mice, &M::rightButtonDown);
        break;
    case SDL_MOUSEBUTTONUP:
        switch (event.button.button) {
        case SDL_BUTTON_LEFT: each(mice, &M::leftButtonUp); break;
        case SDL_BUTTON_RIGHT: each(mice, &M::rightButtonUp); break;
        // SDL 1.2 reports a wheel notch as a button press followed by a release; acting on the
        // release alone counts each notch once.
        case SDL_BUTTON_WHEELUP: each(mice, &M::wheelUp); break;
        case SDL_BUTTON_WHEELDOWN: each(mice, &M::wheelDown); break;
        default: break;
        }
        break;
    default:
        break;
    }
    return false;
}
