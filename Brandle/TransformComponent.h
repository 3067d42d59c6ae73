// Orientation and scale as a column-major matrix (never listed in a scene).
#pragma once

#include "Component.h"
#include "MathHelpers.h"

class TransformComponent : public Component {
public:
    void onAttach() override {}
    // matrix := R × matrix: the rotation applies in the world frame.
    void rotate(float angleDeg, float x, float y, float z);
    // matrix := diag(sx, sy, sz, 1) × matrix
    void scale(float sx, float sy, float sz);
    Matrix4 matrix = identityMatrix();
};
