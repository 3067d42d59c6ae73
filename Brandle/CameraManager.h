// Updates the current scene's cameras and applies the active camera's view.
#pragma once

#include "EntityManager.h"

class CameraComponent;

class CameraManager : public EntityManager<CameraManager, CameraComponent> {
public:
    void update(unsigned ms, bool applyView = true);
    CameraComponent* active = nullptr;
};
