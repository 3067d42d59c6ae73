// A homing bomb: it drifts at 0.3 of its speed, is pulled to the craft's
// height and steers toward the craft the shorter way round the terrain.
#pragma once

#include "shipdata.h"

namespace vessel3d {

class missile {
public:
    // A bomb at a random place on the ground with a random speed, on a
    // terrain of X x Y cells.
    missile(int X, int Y);
    missile(Vec3f p, Vec3f v) : position(p), speed(v) {}

    void nextframe(const shipdata& craft, int X, int Y);
    // Within the craft's radius plus half the diameter, measured the
    // shorter way round the terrain.
    bool hit(const shipdata& craft, int X, int Y) const;
    // Where the bomb is drawn: the copy nearest the craft.
    Vec3f drawn(const shipdata& craft, int X, int Y) const;

    Vec3f position;
    Vec3f speed;
    float diameter = 1.3f;
};

} // namespace vessel3d
