/*
 * Holds one bit per key code, set by key-down events and cleared together.
 */
#include "KeyLatch.h"

void KeyLatch::note(const SDL_Event& event)
{
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym > SDLK_UNKNOWN && event.key.keysym.sym < SDLK_LAST)
        pressed_.set(static_cast<size_t>(event.key.keysym.sym));
}

bool KeyLatch::down(SDLKey key, const Uint8* keyState) const
{
    if (key <= SDLK_UNKNOWN || key >= SDLK_LAST)
        return false;
    // A null keyState is accepted; the latched presses alone then give the answer.
    return (keyState && keyState[key]) || pressed_.test(static_cast<size_t>(key));
}

void KeyLatch::nextFrame() { pressed_.reset(); }

KeyLatch& keyLatch()
{
    static KeyLatch latch;
    return latch;
}
