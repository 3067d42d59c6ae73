/*
 * Mouse motion only adds to yaw and pitch; the view turns when positionChanged next runs with
 * those angles.
 */
#include "FreeCamera.h"

#include "Settings.h"

#include <cmath>

void FreeCamera::positionChanged(float x, float y, float z)
{
    const float dx = static_cast<float>(-10.0 * std::sin(yaw));
    // Height is added without shortening dx and dz, so the distance grows from 10 at pitch 0.
    const float dy = static_cast<float>(10.0 * std::sin(pitch));
    const float dz = static_cast<float>(10.0 * std::cos(yaw));
    loadView({x + dx, y + dy, z + dz}, {x, y, z}, false);
}

void FreeCamera::mouseMoved(double xrel, double yrel, double, double)
{
    const Settings* settings = Settings::getInstance();
    yaw += xrel * 0.8 * settings->getInvScreenWidth();
    pitch += yrel * 0.8 * settings->getInvScreenHeight();
}
