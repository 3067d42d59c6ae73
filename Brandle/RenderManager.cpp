#include "RenderManager.h"

#include "Entity.h"
#include "FScene.h"
#include "Model.h"
#include "PositionComponent.h"
#include "RenderComponent.h"
#include "SceneController.h"
#include "TransformComponent.h"

#include <GL/glew.h>
#include <vector>

namespace {

void drawComponent(RenderComponent* render, bool fastDraw) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    if (auto* p = render->entity->get<PositionComponent>()) glTranslatef(p->x, p->y, p->z);
    if (auto* t = render->entity->get<TransformComponent>()) glMultMatrixf(t->matrix.data());
    render->model->draw(fastDraw);
    glPopMatrix();
}

} // namespace

void RenderManager::renderPass(int pass) {
    FScene* scene = SceneController::instance().current();
    if (!scene) return;
    const auto* list = scene->components(kindId<RenderComponent>());
    if (!list) return;
    std::vector<RenderComponent*> drawn;
    for (Component* c : *list) {
        auto* render = static_cast<RenderComponent*>(c);
        if (render->pass == pass && render->model) drawn.push_back(render);
    }
    // The sky layers at the head of the list are drawn last, at the far end
    // of the depth range, so they colour only the pixels no model covered
    // instead of being shaded under the ground. Their own order is kept and
    // every model after them is opaque (it replaced what the sky left under
    // it), so each pixel ends with the colour it had in list order. The
    // models after them find the material state the sky would have left.
    size_t sky = 0;
    if (fastDraw) {
        while (sky < drawn.size() && drawn[sky]->model->backdrop()) ++sky;
        for (size_t i = sky; i < drawn.size() && sky > 0; ++i)
            if (!drawn[i]->model->opaque()) sky = 0;
    }
    for (size_t i = 0; i < sky; ++i) drawn[i]->model->applyMaterials();
    for (size_t i = sky; i < drawn.size(); ++i) drawComponent(drawn[i], fastDraw);
    if (sky == 0) return;
    glDepthRange(1, 1);
    for (size_t i = 0; i < sky; ++i) drawComponent(drawn[i], fastDraw);
    glDepthRange(0, 1);
}

void RenderManager::toggleWireframe() {
    glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_FILL : GL_LINE);
    wireframe = !wireframe;
}

void RenderManager::toggleTexturing() {
    if (texturing) glDisable(GL_TEXTURE_2D); else glEnable(GL_TEXTURE_2D);
    texturing = !texturing;
}

void RenderManager::toggleSmooth() {
    smooth = !smooth;
    glShadeModel(smooth ? GL_SMOOTH : GL_FLAT);
}

void RenderManager::applyLight(bool settingA) {
    static const float ambientA[4] = {0.1f, 0.1f, 0.1f, 1}, diffuseA[4] = {1, 1, 1, 1},
                       specularA[4] = {0.3f, 0.3f, 0.3f, 1}, positionA[4] = {-5000, 350, -5000, 1};
    static const float ambientB[4] = {0.01f, 0.01f, 0.01f, 1}, diffuseB[4] = {1, 0, 0, 1},
                       specularB[4] = {0.5f, 0.5f, 0.5f, 1}, positionB[4] = {0, 500, -10000, 1};
    glLightfv(GL_LIGHT0, GL_AMBIENT, settingA ? ambientA : ambientB);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, settingA ? diffuseA : diffuseB);
    glLightfv(GL_LIGHT0, GL_SPECULAR, settingA ? specularA : specularB);
    glLightfv(GL_LIGHT0, GL_POSITION, settingA ? positionA : positionB);
}

void RenderManager::toggleLight() {
    applyLight(!lightA);
    lightA = !lightA;
}
