// A fixed chase view beside and above the ship.
#pragma once

#include "Camera.h"

class AerialCamera : public Camera {
public:
    void positionChanged(float x, float y, float z) override;
};
