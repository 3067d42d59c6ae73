// A camera turned by right-button drags: the orbit and cockpit views.
#pragma once

#include "Camera.h"

class DraggableCamera : public Camera {
public:
    void rightButtonDown() override { dragging = true; }
    void rightButtonUp() override { dragging = false; }
    void mouseMoved(double xrel, double yrel, double x, double y) override;
    void cPressed() override { resetView(); }
    bool isDragging() const { return dragging; }

protected:
    bool dragging = false;
};
