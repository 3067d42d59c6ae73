/*
 * Draws the current scene's effects in the space of their entities: translation first, then the
 * transform matrix, both undone by the matrix pop. Depth testing is left as it was but depth
 * writes are off, so an effect does not hide what is drawn after it.
 */
#include "EffectManager.h"

#include "EffectComponent.h"
#include "Entity.h"
#include "FScene.h"
#include "PositionComponent.h"
#include "SceneController.h"
#include "TransformComponent.h"

#include <GL/glew.h>

void EffectManager::renderEffects() {
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDepthMask(GL_FALSE);
    if (FScene* scene = SceneController::instance().current())
        if (const auto* list = scene->components(kindId<EffectComponent>()))
            for (Component* c : *list) {
                auto* component = static_cast<EffectComponent*>(c);
                glPushMatrix();
                if (auto* p = component->entity->get<PositionComponent>())
                    glTranslatef(p->x, p->y, p->z);
                if (auto* t = component->entity->get<TransformComponent>())
                    glMultMatrixf(t->matrix.data());
                for (auto& entry : component->effects) {
                    entry.second->material.apply();
                    // Set after the material, so additive blending holds whatever blend function
                    // apply() may have chosen.
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                    if (entry.second->enabled) entry.second->render();
                }
                glPopMatrix();
            }
    glEnable(GL_LIGHTING);
    glDepthMask(GL_TRUE);
}
