// A world position (never listed in a scene; several entities may share one).
#pragma once

#include "Component.h"

class PositionComponent : public Component {
public:
    PositionComponent() = default;
    PositionComponent(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    void onAttach() override {}
    float x = 0, y = 0, z = 0;
};
