/*
 * Shows a loading screen while another scene is built. setTarget must come before run, which moves
 * the ownership out and leaves target_ as the plain pointer that update reads the progress text
 * through.
 */
#include "LoaderScene.h"

#include "CameraComponent.h"
#include "CameraManager.h"
#include "SceneController.h"

LoaderScene::LoaderScene() = default;
LoaderScene::~LoaderScene() = default;

void LoaderScene::load() {
    entity = createEntity("Loading");
    auto camera = std::make_shared<CameraComponent>();
    camera->offset = Vec3(0, 0, -200);
    camera->up = Vec3(0, 1, 0);
    gui = std::make_unique<LoaderGui>();
    gui->setBackground("Data\\LoadingBackground.png");
    gui->background->x = -150;
    gui->background->y = -220;
    camera->gui = gui.get();
    entity->add(camera);
}

void LoaderScene::activate() {
    CameraManager::instance().active = entity ? entity->get<CameraComponent>() : nullptr;
}

void LoaderScene::update(int) {
    if (gui && target_) gui->setProgress(target_->getName());
}

void LoaderScene::setTarget(std::unique_ptr<FScene> scene) {
    // Taken before the move below empties scene.
    target_ = scene.get();
    ownedTarget_ = std::move(scene);
}

void LoaderScene::run(LoaderScene* loader, SceneController& controller) {
    std::unique_ptr<FScene> target = std::move(loader->ownedTarget_);
    // Read before handOver, because the loader may be destroyed once that call has registered the
    // target.
    int loaderId = loader->id;
    if (target) target->load();
    controller.handOver(std::move(target), loaderId);
}
