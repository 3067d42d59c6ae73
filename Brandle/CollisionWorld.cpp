/*
 * Hands the world pointers to the three Bullet parts initialised before it.
 */
#include "CollisionWorld.h"

CollisionWorld::CollisionWorld()
    : dispatcher(&configuration),
      broadphase(btVector3(-1000, -1000, -1000), btVector3(1000, 1000, 1000), 16384),
      world(&dispatcher, &broadphase, &configuration) {}
