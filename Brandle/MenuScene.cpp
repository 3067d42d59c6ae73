/*
 * Builds the menu's entity, whose camera component is given the background and buttons, and makes
 * that camera the active one. load has to run before activate; without an entity the active camera
 * is set to null.
 */
#include "MenuScene.h"

#include "CameraComponent.h"
#include "CameraManager.h"
#include "InputManager.h"

MenuScene::MenuScene() = default;
MenuScene::~MenuScene() = default;

void MenuScene::load() {
    entity = createEntity("Menu");
    auto camera = std::make_shared<CameraComponent>();
    camera->offset = Vec3(0, 0, -200);
    camera->up = Vec3(0, 1, 0);
    gui = std::make_unique<MenuGui>();
    gui->setBackground("Data\\MenuBackground.png");
    gui->background->x = -150;
    gui->background->y = -220;
    camera->gui = gui.get();
    entity->add(camera);
}

void MenuScene::activate() {
    CameraManager::instance().active = entity ? entity->get<CameraComponent>() : nullptr;
    // The module of a mission left for the menu keeps no controls.
    InputManager::instance().active = nullptr;
}
