/*
 * Passes listing and unlisting to the shared templates, with EffectManager as the manager.
 */
#include "EffectComponent.h"

#include "EffectManager.h"
#include "ListedComponent.h"

void EffectComponent::setScene(FScene* s) { listInScene<EffectComponent, EffectManager>(this, s); }
void EffectComponent::removeFromScene() { unlistFromScene<EffectComponent, EffectManager>(this); }
