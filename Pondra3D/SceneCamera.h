// A look-at camera record; the orbit camera may also be turned by the mouse.
#pragma once

#include <string>

#include "Vector3.h"

struct SceneCamera {
    SceneCamera();
    SceneCamera(const std::string& name_, bool rotatable_, float fov_, float yaw_ = 0.0f, float pitch_ = 0.0f);

    std::string name;
    bool rotatable = false;
    float eye[3] = {0.0f, 0.0f, 0.0f};
    float centre[3] = {0.0f, 0.0f, 0.0f};
    Vector3 up{0.0f, 1.0f, 0.0f};
    float yaw = 0.0f;
    float pitch = 0.0f;
    float fov = 0.0f;

    void SetEye(Vector3 v) { eye[0] = v.x; eye[1] = v.y; eye[2] = v.z; }
    void SetCentre(Vector3 v) { centre[0] = v.x; centre[1] = v.y; centre[2] = v.z; }
};
