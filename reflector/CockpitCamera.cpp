/*
 * Puts the eye 2 units ahead of the ship along the yaw and the centre 3 units ahead; yaw 0 faces
 * -z, and a small positive pitch looks down.
 */
#include "CockpitCamera.h"

#include "Ship.h"
#include "World.h"

#include <cmath>

void CockpitCamera::positionChanged(float, float, float)
{
    const Vector3d s = World::getInstance()->getShip()->getPosition();
    const double sy = std::sin(yaw), cy = std::cos(yaw);
    loadView({s.x + 2 * sy, s.y, s.z - 2 * cy}, {s.x + 3 * sy, s.y - std::sin(pitch), s.z - 3 * cy});
}
