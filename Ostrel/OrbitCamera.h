// The camera that orbits the rocket, turned with the right mouse button,
// with a top-down view on `c`.
#pragma once

struct HeightField;

struct OrbitCamera {
    float distance = 20;
    float targetX = 0, targetY = 0, targetZ = 0;
    float eyeX = 0, eyeY = 0, eyeZ = 0;
    float upX = 0, upY = 1, upZ = 0;
    float lastMouseX = 0, lastMouseY = 0;
    float horizontalAngle = 0; // degrees
    float verticalAngle = 90;  // degrees; 90 is level with the target
    bool topDown = false;
};

// A drag to (mx, my): the vertical angle takes the mouse's vertical travel
// only while it stays strictly between 10 and 170, the horizontal angle the
// horizontal travel; then the eye and up vector follow.
void dragOrbitCamera(OrbitCamera& cam, float mx, float my);

// The eye at `distance` from the target by the two angles, and the up vector
// (0, 1, 0) near level, otherwise (0, |target y - distance / cos v - eye y|, 0).
void placeOrbitEye(OrbitCamera& cam);

// The eye kept clear of the ground. The view is cut 1 unit ahead of the eye
// (its corners 1.16 away, at most 1.08 below the eye), so ground within
// that reach would cross the view as a flat sheet with the hill's far side
// showing through. Where the ground there is too high, the eye is raised to
// 1.5 above the highest grid point within 1.2 units of it (on x and z);
// elsewhere, and beyond the field's edges, it stays where the angles and
// distance put it.
void keepEyeAboveGround(OrbitCamera& cam, const HeightField& field);

// What gluLookAt gets: eye, target and up, or the top-down view from
// `distance` above the target with up along z.
struct LookAt {
    double eye[3], target[3], up[3];
};
LookAt orbitLookAt(const OrbitCamera& cam);
