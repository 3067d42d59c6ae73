// A body in the scene's collision world: mass, a force in the entity's own
// frame, the collision object (made by the physics manager on the main
// thread) and the action that receives the body's contacts.
#pragma once

#include "Component.h"
#include "MathHelpers.h"

#include <memory>

class CollisionAction;
class btCollisionObject;
class btCollisionShape;

class PhysicsComponent : public Component {
public:
    PhysicsComponent(float mass, std::unique_ptr<CollisionAction> action = nullptr);
    ~PhysicsComponent() override;
    void onAttach() override;
    void setScene(FScene* scene) override;
    void removeFromScene() override;

    float mass;
    Vec3 force;
    Vec3 offset;
    std::unique_ptr<CollisionAction> action;
    std::unique_ptr<btCollisionObject> collisionObject;
    // The box of a body without a render model.
    std::unique_ptr<btCollisionShape> ownShape;
    bool pending = true;
};
