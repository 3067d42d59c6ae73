#include "OrbitCamera.h"

#include <cmath>

#include "Vec3.h"

void placeOrbitEye(OrbitCamera& c) {
    double h = c.horizontalAngle * kDegToRad, v = c.verticalAngle * kDegToRad;
    c.eyeX = static_cast<float>(c.targetX + c.distance * std::sin(h) * std::sin(v));
    c.eyeY = static_cast<float>(c.targetY + c.distance * std::cos(v));
    c.eyeZ = static_cast<float>(c.targetZ + c.distance * std::cos(h) * std::sin(v));
    c.upX = 0;
    c.upZ = 0;
    if (c.verticalAngle > 89.99f && c.verticalAngle < 90.01f)
        c.upY = 1;
    else
        c.upY = static_cast<float>(std::fabs(c.targetY - c.distance / std::cos(v) - c.eyeY));
}

void dragOrbitCamera(OrbitCamera& c, float mx, float my) {
    float v = c.verticalAngle + (c.lastMouseY - my);
    if (v > 10 && v < 170)
        c.verticalAngle = v;
    c.horizontalAngle += c.lastMouseX - mx;
    c.lastMouseX = mx;
    c.lastMouseY = my;
    placeOrbitEye(c);
}

LookAt orbitLookAt(const OrbitCamera& c) {
    if (c.topDown)
        return {{c.targetX, c.targetY + c.distance, c.targetZ}, {c.targetX, c.targetY, c.targetZ}, {0, 0, 1}};
    return {{c.eyeX, c.eyeY, c.eyeZ}, {c.targetX, c.targetY, c.targetZ}, {c.upX, c.upY, c.upZ}};
}
