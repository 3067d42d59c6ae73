/*
 * Each call multiplies its step onto the left of the matrix, after all earlier ones.
 */
#include "TransformComponent.h"

void TransformComponent::rotate(float angleDeg, float x, float y, float z) {
    multiply(matrix, rotationMatrix(angleDeg, Vec3(x, y, z)));
}

void TransformComponent::scale(float sx, float sy, float sz) {
    Matrix4 s = identityMatrix();
    s[0] = sx;
    s[5] = sy;
    s[10] = sz;
    multiply(matrix, s);
}
