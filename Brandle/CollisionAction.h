// Receives the contacts of one body from the collision world.
#pragma once

#include "MathHelpers.h"

class Entity;

class CollisionAction {
public:
    virtual ~CollisionAction() = default;
    // `normal` points from the other body towards this one.
    virtual void onCollision(Entity* /*other*/, Vec3 /*normal*/) {}

    Entity* entity = nullptr;
};
