// The main menu scene (id 0).
#pragma once

#include "FScene.h"
#include "MenuGui.h"

#include <memory>

class MenuScene : public FScene {
public:
    MenuScene();
    ~MenuScene() override;
    void load() override;
    void activate() override;
    bool waiting() const override { return true; }

    // Null until load has run; activate checks for that.
    Entity* entity = nullptr;
    // Owned here; the camera made in load gets only a plain pointer.
    std::unique_ptr<MenuGui> gui;
};
