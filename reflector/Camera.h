// A view that follows the ship: it loads the model-view matrix whenever the
// ship reports its position. Its yaw is also the ship's heading.
#pragma once

#include "KeyboardListener.h"
#include "MouseListener.h"
#include "PositionObserver.h"
#include "Vector3d.h"

class Camera : public PositionObserver, public MouseListener, public KeyboardListener {
public:
    double getYaw() const { return yaw; }
    void setYaw(double y) { yaw = y; }
    double getPitch() const { return pitch; }
    void setPitch(double p) { pitch = p; }
    void resetView() { yaw = 0.0; pitch = 0.0; }

    // The eye and centre of the last view loaded.
    const Vector3d& getEye() const { return eye; }
    const Vector3d& getCentre() const { return centre; }

protected:
    // Identity, look-at, then (unless told not to) the light positions again.
    void loadView(const Vector3d& eyePoint, const Vector3d& centrePoint, bool resendLights = true);

    double yaw = 0.0;
    double pitch = 0.0;
    Vector3d eye, centre;
};
