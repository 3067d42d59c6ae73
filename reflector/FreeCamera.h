// An orbit view that turns with every mouse motion; not used by the game.
#pragma once

#include "Camera.h"

class FreeCamera : public Camera {
public:
    void positionChanged(float x, float y, float z) override;
    void mouseMoved(double xrel, double yrel, double x, double y) override;
};
