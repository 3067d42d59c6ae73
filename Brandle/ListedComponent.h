// setScene / removeFromScene of the kinds that are listed in their scene and
// handed to their kind's manager.
#pragma once

#include "FScene.h"
#include "KindId.h"

template <class Kind, class Manager>
void listInScene(Kind* component, FScene* scene) {
    component->scene = scene;
    if (scene) scene->addComponent(kindId<Kind>(), component);
    Manager::instance().add(component);
}

template <class Kind, class Manager>
void unlistFromScene(Kind* component) {
    if (!component->scene) return;
    component->scene->removeComponent(kindId<Kind>(), component);
    Manager::instance().remove(component);
    component->scene = nullptr;
}
