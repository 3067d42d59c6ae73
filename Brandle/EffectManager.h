// The effects pass between the two render passes.
#pragma once

#include "EntityManager.h"

class EffectComponent;

class EffectManager : public EntityManager<EffectManager, EffectComponent> {
public:
    void renderEffects();
};
