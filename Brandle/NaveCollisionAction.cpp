/*
 * Reacts to contacts of the entity's body. The first contact reads speed, attitude and terrain
 * normal, stores the verdict and hands a result panel to the camera. Every contact then switches
 * off effect 0, drops the active input and zeroes velocity and force.
 */
#include "NaveCollisionAction.h"

#include "CameraComponent.h"
#include "EffectComponent.h"
#include "Entity.h"
#include "GameOverGui.h"
#include "HeightMapModel.h"
#include "InputManager.h"
#include "MotionComponent.h"
#include "PhysicsComponent.h"
#include "PositionComponent.h"
#include "RenderComponent.h"
#include "TransformComponent.h"

#include <algorithm>
#include <cmath>

// Defined here because the unique_ptr member needs the complete GameOverGui type, which the header
// only declares.
NaveCollisionAction::NaveCollisionAction() = default;
NaveCollisionAction::~NaveCollisionAction() = default;

float NaveCollisionAction::tilt(Vec3 axis, Vec3 terrainNormal) {
    const float toDeg = 180.0f / 3.1415927f;
    float toNormal = angleBetween(axis, terrainNormal) * toDeg;
    float toVertical = angleBetween(axis, Vec3(0, 1, 0)) * toDeg;
    // std::max could hide a NaN, since every comparison with one is false, so both angles are
    // tested first.
    if (std::isnan(toNormal) || std::isnan(toVertical)) return std::nanf("");
    return std::max(toNormal, toVertical);
}

bool NaveCollisionAction::landingSucceeds(float speed, Vec3 axis, Vec3 terrainNormal) {
    float t = tilt(axis, terrainNormal);
    if (std::isnan(t)) return false;
    // Both limits are inclusive. An axis 10° from the normal but 25° from the vertical fails,
    // because tilt() returns the larger angle, 25.
    return speed <= kMaxSpeed && t <= kMaxTilt;
}

void NaveCollisionAction::onCollision(Entity* other, Vec3) {
    if (!entity) return;
    auto* motion = entity->get<MotionComponent>();
    if (!judged) {
        // Only the first contact may judge: later ones would read the velocity zeroed below and
        // find a speed of 0.
        judged = true;
        float speed = motion ? length(motion->velocity) : 0.0f;
        Vec3 axis(0, 0, 1);
        if (auto* transform = entity->get<TransformComponent>())
            axis = transformPoint(transform->matrix, Vec3(0, 0, 1));
        normalize(axis);
        // Only the terrain carries a height map; any other body gives no
        // normal, which counts as a failed landing.
        Vec3 n;
        auto* position = entity->get<PositionComponent>();
        auto* render = other ? other->get<RenderComponent>() : nullptr;
        auto* terrain = render ? dynamic_cast<HeightMapModel*>(render->model.get()) : nullptr;
        if (terrain && position) n = terrain->normalAt(position->x, position->z);
        success = landingSucceeds(speed, axis, n);
        resultPanel = std::make_unique<GameOverGui>(success ? "Data\\MisionExitosa.png"
                                                            : "Data\\MisionFallida.png");
        // The camera only borrows the panel; resultPanel keeps the ownership, so the panel lives
        // as long as this action.
        if (auto* camera = entity->get<CameraComponent>()) camera->gui = resultPanel.get();
    }
    if (auto* effects = entity->get<EffectComponent>()) {
        auto it = effects->effects.find(0);
        if (it != effects->effects.end()) it->second->enabled = false;
    }
    InputManager::instance().active = nullptr;
    if (motion) motion->velocity = Vec3(0, 0, 0);
    if (auto* physics = entity->get<PhysicsComponent>()) physics->force = Vec3(0, 0, 0);
}
