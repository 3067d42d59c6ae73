// The numbers drawn over the round: fuel, score, altitude, and a small
// attitude cross.
#pragma once

#include "GlyphFont.h"
#include "Vec3.h"

class HudPanel {
public:
    explicit HudPanel(const float (&tilt)[3]);
    void draw();

    int score = 0;
    float fuel = 0.0f;
    float altitude = 0.0f;
    GlyphFont font{16.0f};
    const float (&tilt)[3]; // the craft's tilt angles
    Vec3 eye;
};
