// Something drawn in the effects pass, additively blended.
#pragma once

#include "Material.h"
#include "MathHelpers.h"

class Effect {
public:
    virtual ~Effect() = default;
    virtual void render() {}

    Material material;
    Vec3 offset;
    bool enabled = false;
};
