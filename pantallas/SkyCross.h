// The sky box: a cube of side 8 around the eye, textured from one picture
// laid out as a cross of six squares.
#pragma once

#include "TextureImage.h"
#include "Vec3.h"

class SkyCross {
public:
    SkyCross(); // reads "Texturas/skyboxTwoPlanets.png"
    ~SkyCross();
    SkyCross(const SkyCross&) = delete;
    SkyCross& operator=(const SkyCross&) = delete;

    void draw();
    Vec3 eye; // the point the box is centred on, set every frame

private:
    unsigned list_ = 0;
    TextureImage texture_;
};
