// The view volume as six planes, to leave out terrain blocks that cannot
// be seen (what is drawn stays the same; only work outside the view is
// saved).
#pragma once

struct Frustum {
    double planes[6][4]; // a x + b y + c z + d >= 0 inside
};

// From GL's projection and model-view matrices (column-major, as glGet gives them).
Frustum frustumOf(const float projection[16], const float modelview[16]);

// False only when the box lies wholly outside one of the planes.
bool boxVisible(const Frustum& f, const float min[3], const float max[3]);

// False only when the ball lies wholly outside one of the planes.
bool ballVisible(const Frustum& f, double x, double y, double z, double radius);
