// The view from the ship, turned by right-button drags.
#pragma once

#include "DraggableCamera.h"

class CockpitCamera : public DraggableCamera {
public:
    void positionChanged(float x, float y, float z) override;
};
