/*
 * Gives loadView a point 10 units from the ship horizontally and 10 sin(pitch) above it.
 */
#include "SpotPlaneCamera.h"

#include <cmath>

void SpotPlaneCamera::positionChanged(float x, float y, float z)
{
    const float dx = static_cast<float>(-10.0 * std::sin(yaw));
    const float dy = static_cast<float>(10.0 * std::sin(pitch));
    const float dz = static_cast<float>(10.0 * std::cos(yaw));
    loadView({x + dx, y + dy, z + dz}, {x, y, z});
}
