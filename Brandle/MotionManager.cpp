/*
 * Advances every listed motion component by one time step given in milliseconds. A component whose
 * entity has no position is passed over.
 */
#include "MotionManager.h"

#include "Entity.h"
#include "FScene.h"
#include "MotionComponent.h"
#include "PositionComponent.h"
#include "SceneController.h"

void MotionManager::update(unsigned ms) { updateScene(SceneController::instance().current(), ms); }

void MotionManager::updateScene(FScene* scene, unsigned ms) {
    if (!scene) return;
    const auto* list = scene->components(kindId<MotionComponent>());
    if (!list) return;
    float t = static_cast<float>(ms) / 1000.0f;
    for (Component* c : *list) {
        auto* motion = static_cast<MotionComponent*>(c);
        PositionComponent* position = motion->entity ? motion->entity->get<PositionComponent>() : nullptr;
        if (!position) continue;
        // The velocity changes first and the position uses the new value: from rest, an
        // acceleration of -10 over 100 ms gives a velocity of -1 and a move of -0.1.
        motion->velocity = motion->velocity + motion->acceleration * t;
        position->x += motion->velocity.x * t;
        position->y += motion->velocity.y * t;
        position->z += motion->velocity.z * t;
        if (motion->follow) {
            // The aim point lies 7 above the followed position. The new velocity, 10 units/s
            // towards it, first moves the entity in the next step.
            Vec3 to(motion->follow->x - position->x, motion->follow->y - position->y + 7,
                    motion->follow->z - position->z);
            normalize(to);
            motion->velocity = to * 10.0f;
        }
    }
}
