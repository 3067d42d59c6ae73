// A scene's collision world (collision detection only): the default
// configuration, its dispatcher, an axis-sweep broadphase over ±1000 and the
// world over the three. Members are declared so the world goes first.
#pragma once

#include <btBulletCollisionCommon.h>

struct CollisionWorld {
    CollisionWorld();
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btAxisSweep3 broadphase;
    btCollisionWorld world;
};
