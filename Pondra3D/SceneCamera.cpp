/*
 * Fills in camera records; a default-built one is named from a counter shared by the whole
 * program, starting at Camera_01, the other as told.
 */
#include "SceneCamera.h"

#include <cstdint>
#include <cstdio>

namespace {
std::int16_t cameraCounter = 0;
}

SceneCamera::SceneCamera()
{
    char label[32];
    ++cameraCounter;
    std::snprintf(label, sizeof label, "Camera_%02d", static_cast<int>(cameraCounter));
    name = label;
}

SceneCamera::SceneCamera(const std::string& name_, bool rotatable_, float fov_, float yaw_, float pitch_)
    : name(name_), rotatable(rotatable_), yaw(yaw_), pitch(pitch_), fov(fov_)
{
}
