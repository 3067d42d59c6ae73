/*
 * Connects a body to its entity's motion and collision action, and lists it for the physics
 * manager.
 */
#include "PhysicsComponent.h"

#include "CollisionAction.h"
#include "Entity.h"
#include "ListedComponent.h"
#include "MotionComponent.h"
#include "PhysicsManager.h"

#include <btBulletCollisionCommon.h>

PhysicsComponent::PhysicsComponent(float mass_, std::unique_ptr<CollisionAction> action_)
    : mass(mass_), action(std::move(action_)) {}

PhysicsComponent::~PhysicsComponent() = default;

void PhysicsComponent::onAttach() {
    // The motion component must be attached before this one to receive gravity here. A body of
    // mass 0 gets none.
    if (auto* motion = entity->get<MotionComponent>())
        if (mass != 0) motion->acceleration = PhysicsManager::instance().gravity;
    // The action reaches the other components of its body through this pointer.
    if (action) action->entity = entity;
}

void PhysicsComponent::setScene(FScene* s) { listInScene<PhysicsComponent, PhysicsManager>(this, s); }
void PhysicsComponent::removeFromScene() { unlistFromScene<PhysicsComponent, PhysicsManager>(this); }
