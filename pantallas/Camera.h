// The camera that follows the craft: a fixed follow offset, or a look-around
// point one unit from the craft turned by the mouse.
#pragma once

#include "Vec3.h"

class Camera {
public:
    Camera();
    virtual ~Camera() = default;

    void follow(const Vec3& craftPosition);
    void turnPitch(float d);
    void turnYaw(float d);

    Vec3 lookAroundEye() const { return target + lookDirection; }
    Vec3 followEye() const { return target + followOffset; }

    Vec3 lookDirection{0.0f, 0.0f, 1.0f};
    Vec3 followOffset{0.0f, 10.0f, 20.0f};
    Vec3 target;
    Vec3 up{0.0f, 10.0f, 0.0f};
    float pitch;
    float yaw;
    float sinPitch, cosPitch, sinYaw, cosYaw;
    bool directionStale = true;
};

// Pitch stops just short of straight up or down.
constexpr float kPitchLimit = 1.5607964f;
