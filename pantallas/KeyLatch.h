// Keys pressed since the last frame. The game reads the keyboard's state once
// a frame; a key pressed and released between two frames (a slow frame, a
// short tap) would otherwise never be seen down. The frame loop notes every
// key event, the readers ask `down`, and the loop calls `nextFrame` once the
// frame has been stepped.
#pragma once

#include <SDL/SDL.h>

#include <bitset>

class KeyLatch {
public:
    void note(const SDL_Event& event);
    // Down now, or pressed at some time since the last nextFrame.
    bool down(SDLKey key, const Uint8* keyState) const;
    void nextFrame();

private:
    std::bitset<SDLK_LAST> pressed_;
};

// The frame loop's latch.
KeyLatch& keyLatch();
