// The part of a model's space that the camera can show: the six planes of
// the view volume of projection × model-view, in the model's own frame.
#pragma once

#include "MathHelpers.h"

class ViewVolume {
public:
    // clip = projection × model-view (column-major, as GL keeps them).
    explicit ViewVolume(const Matrix4& clip);
    ViewVolume(const Matrix4& projection, const Matrix4& modelView);
    // The volume of the GL matrices current now (the model-view includes
    // everything applied before the model's draw).
    static ViewVolume current();

    // False only when the box lies wholly outside one of the planes: a
    // false answer is always right, a true one may be a box just outside
    // a corner of the volume.
    bool mayShow(Vec3 lo, Vec3 hi) const;

    // The eye in the model's frame (the model-view maps it to the origin);
    // (0, 0, 0) when the model-view cannot be inverted.
    Vec3 eye() const { return eye_; }
    // The squared distance from the eye to the point, in eye space.
    float distanceSquared(Vec3 point) const;

private:
    // a·x + b·y + c·z + d ≥ 0 inside.
    float planes_[6][4];
    Matrix4 modelView_ = identityMatrix();
    Vec3 eye_;
};
