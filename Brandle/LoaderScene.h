// The loading screen and its loader thread, which builds the next scene and
// hands it to the scene controller.
#pragma once

#include "FScene.h"
#include "LoaderGui.h"

#include <memory>

class SceneController;

class LoaderScene : public FScene {
public:
    LoaderScene();
    ~LoaderScene() override;
    void load() override;
    void activate() override;
    // Shows the target's progress text.
    void update(int ms) override;

    void setTarget(std::unique_ptr<FScene> scene);
    FScene* target() const { return target_; }

    // The loader thread's body: builds the target, then, in one step under
    // the controller's mutex, registers and requests it and unregisters this
    // loading scene. It touches `loader` no more afterwards: from then on the
    // main thread may destroy it at any time.
    static void run(LoaderScene* loader, SceneController& controller);

    Entity* entity = nullptr;
    std::unique_ptr<LoaderGui> gui;

private:
    FScene* target_ = nullptr;
    std::unique_ptr<FScene> ownedTarget_;
};
