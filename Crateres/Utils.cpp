/*
 * Draws random numbers from rand() and builds spawn points from them at a given height.
 */
#include "Utils.h"

#include <cstdlib>

#include "Land.h"

namespace Utils {

float randomNumber(float i, float f)
{
    return static_cast<float>(std::rand() / (RAND_MAX + 1.0) * (f - i) + i);
}

Point getPointOnLandNearPosition(float h, float n, const Point* p)
{
    float x = randomNumber(p->getX() - n, p->getX() + n);
    float z = randomNumber(p->getZ() - n, p->getZ() + n);
    return Point(x, h, z);
}

Point getPointOnLand(float h, const Land* land)
{
    const Point* c = land->getPosition();
    float s = land->getSquareDistance();
    // The land's position is its lowest corner: from x = 0, width 10 and square distance 2 give
    // [0, 20).
    float x = randomNumber(c->getX(), c->getX() + land->getWidth() * s);
    float z = randomNumber(c->getZ(), c->getZ() + land->getHeight() * s);
    return Point(x, h, z);
}

} // namespace Utils
