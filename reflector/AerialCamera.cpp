/*
 * Ignores the reported coordinates and looks at the ship's current position from 30 units along +x
 * and 10 up.
 */
#include "AerialCamera.h"

#include "Ship.h"
#include "World.h"

void AerialCamera::positionChanged(float, float, float)
{
    const Ship* ship = World::getInstance()->getShip();
    const Vector3d s = ship->getPosition();
    loadView({s.x + 30, s.y + 10, s.z}, s);
}
