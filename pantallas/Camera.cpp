/*
 * Keeps a pitch and yaw with their sines and cosines, which the turn methods refresh, while the
 * look direction is rebuilt in the next follow, so call follow after turning and before reading an
 * eye point.
 */
#include "Camera.h"

#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
}

Camera::Camera() : pitch(kPi / 16.0f), yaw(kPi / 2.0f)
{
    sinPitch = std::sin(pitch);
    cosPitch = std::cos(pitch);
    sinYaw = std::sin(yaw);
    cosYaw = std::cos(yaw);
}

void Camera::follow(const Vec3& craftPosition)
{
    target = craftPosition + Vec3(0.0f, 1.0f, 0.0f);
    if (directionStale) {
        lookDirection = Vec3(cosPitch * cosYaw, sinPitch, cosPitch * sinYaw);
        directionStale = false;
    }
}

void Camera::turnPitch(float d)
{
    pitch += d;
    // Straight up or down would make the view parallel to the up vector, which gluLookAt cannot
    // handle. A pitch of 1.5 turned by 0.2 ends at 1.5607964.
    if (pitch >= kPi / 2.0f)
        pitch = kPitchLimit;
    else if (pitch <= -kPi / 2.0f)
        pitch = -kPitchLimit;
    sinPitch = std::sin(pitch);
    cosPitch = std::cos(pitch);
    directionStale = true;
}

void Camera::turnYaw(float d)
{
    yaw += d;
    sinYaw = std::sin(yaw);
    cosYaw = std::cos(yaw);
    directionStale = true;
}
