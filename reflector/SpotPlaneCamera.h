// The orbit camera: 10 units from the ship, turned by right-button drags.
#pragma once

#include "DraggableCamera.h"

class SpotPlaneCamera : public DraggableCamera {
public:
    SpotPlaneCamera() { pitch = 0.2; }
    void positionChanged(float x, float y, float z) override;
};
