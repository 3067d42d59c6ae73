// The tuning constants of one 16 ms simulation step. Speeds are in units
// per `tickdiff` milliseconds, so a step moves a body by speed / tickdiff.
#pragma once

namespace vessel3d {

const float tickdiff = 16.666666f;
const float accel = 1.0f;     // horizontal push per step: accel / tickdiff (0.06)
const float vaccel = 1.0f;    // vertical push per step: vaccel / tickdiff (0.06)
const float deaccel = 0.99f;  // horizontal speed factor per step
const float vdeaccel = 0.975f; // factor on a rising vertical speed per step
const float G = 3.26f;        // gravity: G / tickdiff^2 (0.011736) off the vertical speed per step

} // namespace vessel3d
