// Judges the module's landing at its first contact and shows the result
// panel; at every contact it stops the module and takes the controls away.
#pragma once

#include "CollisionAction.h"

#include <memory>

class GameOverGui;

class NaveCollisionAction : public CollisionAction {
public:
    static constexpr float kMaxSpeed = 4.5f;
    static constexpr float kMaxTilt = 20.0f;

    NaveCollisionAction();
    ~NaveCollisionAction() override;
    void onCollision(Entity* other, Vec3 normal) override;

    // The larger of the angles (degrees) between the thrust axis and the
    // terrain normal and between the axis and the vertical. A zero normal or
    // axis has no angle: the result is then NaN.
    static float tilt(Vec3 axis, Vec3 terrainNormal);
    // Success needs speed ≤ 4.5 units/s and a tilt ≤ 20°; a contact where the
    // terrain has no normal (its borders) is a failure.
    static bool landingSucceeds(float speed, Vec3 axis, Vec3 terrainNormal);

    bool judged = false;
    bool success = false;
    std::unique_ptr<GameOverGui> resultPanel;
};
