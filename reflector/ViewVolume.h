// The part of the world a view can show: the planes of the frustum taken
// from the projection and model-view matrices, to leave out what lies
// wholly outside it. No OpenGL here: the matrices are given.
#pragma once

#include "Vector3d.h"

#include <array>

class ViewVolume {
public:
    // The matrices as OpenGL keeps them (column by column).
    ViewVolume(const std::array<float, 16>& projection, const std::array<float, 16>& modelView);

    // True when the box lies wholly outside one of the planes (left, right,
    // bottom, top, near; the far plane at 10000 units cuts nothing on a
    // 2000-unit map). The side planes are widened by `margin` of the half
    // width or height of the view, so a box whose smoothed edges could still
    // touch the border pixels is kept.
    bool outside(const Vector3d& low, const Vector3d& high, double margin) const;

    // The eye in world coordinates (from the model-view matrix).
    const Vector3d& getEye() const { return eye; }

private:
    std::array<std::array<double, 4>, 4> rows{}; // rows of projection x model-view
    Vector3d eye;
};
