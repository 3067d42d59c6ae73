/*
 * Updates the cameras listed in the current scene first, so that the active camera's view uses
 * this call's eye position.
 */
#include "CameraManager.h"

#include "CameraComponent.h"
#include "FScene.h"
#include "SceneController.h"

void CameraManager::update(unsigned ms, bool apply) {
    if (FScene* scene = SceneController::instance().current())
        if (const auto* list = scene->components(kindId<CameraComponent>()))
            for (Component* c : *list) c->update(ms);
    if (active && apply) active->applyView();
}
