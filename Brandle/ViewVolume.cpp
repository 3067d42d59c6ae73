#include "ViewVolume.h"

#include <GL/glew.h>

namespace {

// The point that the affine matrix maps to the origin: -A⁻¹·t for the upper
// 3×3 part A and the translation t, with A⁻¹ from its adjugate.
Vec3 preimageOfOrigin(const Matrix4& m) {
    auto a = [&m](int i, int j) { return m[4 * j + i]; };
    Vec3 c0(a(0, 0), a(1, 0), a(2, 0)), c1(a(0, 1), a(1, 1), a(2, 1)), c2(a(0, 2), a(1, 2), a(2, 2));
    float det = dot(c0, cross(c1, c2));
    if (det == 0.0f) return Vec3();
    // The rows of A⁻¹ are the cross products of the columns over det.
    Vec3 r0 = cross(c1, c2), r1 = cross(c2, c0), r2 = cross(c0, c1);
    Vec3 t(a(0, 3), a(1, 3), a(2, 3));
    return Vec3(-dot(r0, t), -dot(r1, t), -dot(r2, t)) * (1.0f / det);
}

} // namespace

ViewVolume::ViewVolume(const Matrix4& m) {
    // A point p is inside when -w ≤ x, y, z ≤ w for (x, y, z, w) = clip × p:
    // each plane is row 3 plus or minus row 0, 1 or 2 of the matrix.
    auto row = [&m](int i, int k) { return m[4 * k + i]; };
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            float* plane = planes_[2 * axis + side];
            float sign = side == 0 ? 1.0f : -1.0f;
            for (int k = 0; k < 4; ++k) plane[k] = row(3, k) + sign * row(axis, k);
        }
}

ViewVolume::ViewVolume(const Matrix4& projection, const Matrix4& modelView)
    : ViewVolume([&] {
          Matrix4 clip = modelView;
          multiply(clip, projection); // projection × model-view
          return clip;
      }()) {
    modelView_ = modelView;
    eye_ = preimageOfOrigin(modelView);
}

ViewVolume ViewVolume::current() {
    Matrix4 projection, modelView;
    glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView.data());
    return ViewVolume(projection, modelView);
}

bool ViewVolume::mayShow(Vec3 lo, Vec3 hi) const {
    for (const auto& p : planes_) {
        // The corner of the box furthest along the plane's normal.
        float x = p[0] >= 0 ? hi.x : lo.x;
        float y = p[1] >= 0 ? hi.y : lo.y;
        float z = p[2] >= 0 ? hi.z : lo.z;
        if (p[0] * x + p[1] * y + p[2] * z + p[3] < 0) return false;
    }
    return true;
}

float ViewVolume::distanceSquared(Vec3 point) const {
    Vec3 e = transformPoint(modelView_, point);
    return dot(e, e);
}
