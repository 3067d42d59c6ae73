// The module's controls: arrow keys turn it relative to the camera, SPACE
// fires the engine, a right-button drag orbits the camera.
#pragma once

#include "InputAction.h"

class NaveInputAction : public InputAction {
public:
    static constexpr float kThrust = 88400.0f;

    void update(unsigned ms) override;
    void onKeyDown(SDLKey sym, SDLMod mod, std::uint16_t unicode) override;
    void onKeyUp(SDLKey sym, SDLMod mod, std::uint16_t unicode) override;
    void onMouseMove(int x, int y, int relX, int relY, bool left, bool right, bool middle) override;

    bool turnUp = false;
    bool turnDown = false;
    bool turnLeft = false;
    bool turnRight = false;
};
