// The process-wide settings: the options screen commits them, the game
// screen and the drawing code read them.
#pragma once

#include "Vec3.h"

struct Settings {
    float gameSpeed = 2.0f;
    bool wireframe = false;
    bool interpolation = true; // smooth (true) or flat shading
    bool textures = true;
    Vec3 lightPosition{-0.5f, 0.8f, 0.1f}; // a direction (w = 0)
    int lightColour[3] = {153, 153, 153};   // light 0 diffuse, each / 255
    Vec3 gravity{0.0f, -49.0f, 0.0f};
};

Settings& settings();

// The smallest game speed the options screen commits.
constexpr float kMinimumGameSpeed = 0.1f;
