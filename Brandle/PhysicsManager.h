// Keeps the current scene's collision world in step with its physics
// components: forces become accelerations, collision objects follow their
// entities, and every contact point reaches the collision actions.
#pragma once

#include "EntityManager.h"
#include "MathHelpers.h"

class PhysicsComponent;
class FScene;

class PhysicsManager : public EntityManager<PhysicsManager, PhysicsComponent> {
public:
    void remove(PhysicsComponent* component) override;
    void update();
    void updateScene(FScene* scene);
    void addCollisionObject(PhysicsComponent* component);

    // gravity + R·F / mass, R the orientation in `orientation` (may be null).
    static Vec3 acceleration(float mass, Vec3 force, const Matrix4* orientation, Vec3 gravity);

    Vec3 gravity;
};
