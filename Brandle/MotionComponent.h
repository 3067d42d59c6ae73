// Velocity and acceleration integrated by the motion manager; a follower
// re-aims its velocity at the followed position every frame.
#pragma once

#include "Component.h"
#include "MathHelpers.h"

#include <memory>

class PositionComponent;

class MotionComponent : public Component {
public:
    void onAttach() override {}
    void setScene(FScene* scene) override;
    void removeFromScene() override;

    Vec3 velocity;
    Vec3 acceleration;
    std::shared_ptr<PositionComponent> follow;
};
