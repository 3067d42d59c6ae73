/*
 * Turns key and mouse events into rotation, thrust and camera movement. The arrow keys only set
 * and clear flags; update() applies the flagged turns in proportion to the elapsed time, so a held
 * key turns at the same rate at any frame rate. SPACE acts at once, on the body's force and on
 * effect 0.
 */
#include "NaveInputAction.h"

#include "CameraComponent.h"
#include "EffectComponent.h"
#include "Entity.h"
#include "PhysicsComponent.h"
#include "TransformComponent.h"

namespace {

void setFlame(Entity* entity, bool on) {
    if (auto* effects = entity->get<EffectComponent>()) {
        auto it = effects->effects.find(0);
        if (it != effects->effects.end()) it->second->enabled = on;
    }
}

} // namespace

void NaveInputAction::update(unsigned ms) {
    if (!entity) return;
    auto* transform = entity->get<TransformComponent>();
    if (!transform) return;
    // A step of 20 ms gives an angle of 1, a full second 50.
    float angle = static_cast<float>(ms) * 0.05f;
    auto* camera = entity->get<CameraComponent>();
    if (!camera) return;
    // The right vector must be brought up to date before it is read. Both axes are copied before
    // the first rotation, so all turns of one step share them.
    camera->computeRight();
    Vec3 a = camera->right;
    Vec3 d = camera->viewDirection();
    if (turnUp) transform->rotate(-angle, a.x, a.y, a.z);
    if (turnDown) transform->rotate(angle, a.x, a.y, a.z);
    if (turnRight) transform->rotate(angle, d.x, d.y, d.z);
    if (turnLeft) transform->rotate(-angle, d.x, d.y, d.z);
}

void NaveInputAction::onKeyDown(SDLKey sym, SDLMod, std::uint16_t) {
    if (!entity) return;
    auto* physics = entity->get<PhysicsComponent>();
    if (!physics) return;
    switch (sym) {
    case SDLK_SPACE:
        setFlame(entity, true);
        // The force lies along the module's own z axis; PhysicsManager::acceleration() turns it by
        // the orientation, so the thrust follows the tilt.
        physics->force = Vec3(0, 0, kThrust);
        break;
    case SDLK_UP: turnUp = true; break;
    case SDLK_DOWN: turnDown = true; break;
    case SDLK_RIGHT: turnRight = true; break;
    case SDLK_LEFT: turnLeft = true; break;
    default: break;
    }
}

void NaveInputAction::onKeyUp(SDLKey sym, SDLMod, std::uint16_t) {
    if (!entity) return;
    auto* physics = entity->get<PhysicsComponent>();
    if (!physics) return;
    switch (sym) {
    case SDLK_SPACE:
        setFlame(entity, false);
        // The force acts in every physics step until it is zeroed, so releasing the key has to
        // clear it.
        physics->force = Vec3(0, 0, 0);
        break;
    case SDLK_UP: turnUp = false; break;
    case SDLK_DOWN: turnDown = false; break;
    case SDLK_RIGHT: turnRight = false; break;
    case SDLK_LEFT: turnLeft = false; break;
    default: break;
    }
}

void NaveInputAction::onMouseMove(int, int, int relX, int relY, bool, bool right, bool) {
    if (!right || !entity) return;
    auto* camera = entity->get<CameraComponent>();
    if (!camera) return;
    camera->computeRight();
    Vec3 r = camera->right;
    // Offset and up turn by the same angle about the same axis, which keeps the angle between
    // them. A drag of 10 pixels gives 5.
    rotateVector(camera->offset, r, -static_cast<float>(relY) * 0.5f);
    rotateVector(camera->up, r, -static_cast<float>(relY) * 0.5f);
    // The horizontal turn goes about the up vector as just tilted. The axis is a copy because
    // camera->up is itself passed to be rotated.
    Vec3 u = camera->up;
    rotateVector(camera->offset, u, -static_cast<float>(relX) * 0.5f);
    rotateVector(camera->up, u, -static_cast<float>(relX) * 0.5f);
}
