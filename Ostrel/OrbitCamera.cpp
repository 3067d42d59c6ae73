#include "OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "HeightField.h"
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

void keepEyeAboveGround(OrbitCamera& c, const HeightField& field) {
    // The near plane (1 ahead, 0.414 = tan 22.5 degrees to each side) has
    // its corners 1.16 from the eye, and at most 1.08 below it (looking
    // straight down).
    constexpr double kReach = 1.2;
    constexpr double kMargin = 1.5;
    if (!(std::isfinite(c.eyeX) && std::isfinite(c.eyeZ)))
        return;
    // Grid rows and columns within reach, clamped to the field before they
    // become integers (an eye far off the field stays a number in range).
    auto first = [](double v) { return static_cast<int>(std::floor(std::clamp(v - kReach, 0.0, double(kFieldSize)))); };
    auto last = [](double v) { return static_cast<int>(std::ceil(std::clamp(v + kReach, -1.0, double(kFieldSize - 1)))); };
    const int x0 = first(c.eyeX), x1 = last(c.eyeX);
    const int z0 = first(c.eyeZ), z1 = last(c.eyeZ);
    bool any = false;
    float highest = 0;
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            highest = any ? std::max(highest, field.height(x, z)) : field.height(x, z);
            any = true;
        }
    if (any && c.eyeY < highest + kMargin)
        c.eyeY = static_cast<float>(highest + kMargin);
}

LookAt orbitLookAt(const OrbitCamera& c) {
    if (c.topDown)
        return {{c.targetX, c.targetY + c.distance, c.targetZ}, {c.targetX, c.targetY, c.targetZ}, {0, 0, 1}};
    return {{c.eyeX, c.eyeY, c.eyeZ}, {c.targetX, c.targetY, c.targetZ}, {c.upX, c.upY, c.upZ}};
}
