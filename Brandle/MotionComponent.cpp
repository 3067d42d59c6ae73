/*
 * Enters the component in the scene's list through the shared helpers and takes it out again.
 */
#include "MotionComponent.h"

#include "ListedComponent.h"
#include "MotionManager.h"

void MotionComponent::setScene(FScene* s) { listInScene<MotionComponent, MotionManager>(this, s); }
void MotionComponent::removeFromScene() { unlistFromScene<MotionComponent, MotionManager>(this); }
