// Integrates the current scene's motion components.
#pragma once

#include "EntityManager.h"

class MotionComponent;
class FScene;

class MotionManager : public EntityManager<MotionManager, MotionComponent> {
public:
    void update(unsigned ms);
    // The same for a given scene.
    static void updateScene(FScene* scene, unsigned ms);
};
