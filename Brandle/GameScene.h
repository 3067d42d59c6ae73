// The mission: the module flown in third person over the height-map terrain
// under the sky dome, chased by the saucer, with the altitude read-out, the
// pause menu and the landing verdict.
#pragma once

#include "FScene.h"
#include "NaveGui.h"
#include "NaveMenuGui.h"

#include <memory>

class NaveCollisionAction;

class GameScene : public FScene {
public:
    static constexpr float kModuleMass = 14696.0f;

    GameScene();
    ~GameScene() override;
    // Runs on the loader thread: builds every entity, no GL object.
    void load() override;
    void activate() override;
    void onKeyDown(SDLKey sym, SDLMod mod, std::uint16_t unicode) override;
    void update(int ms) override;
    // Paused, or the verdict is given and its panel shown.
    bool waiting() const override;
    void togglePause();

    // (module y - terrain height under it) × 0.3
    float altitude() const;
    NaveCollisionAction* verdict() const;

    Entity* module = nullptr;
    Entity* saucer = nullptr;
    Entity* terrain = nullptr;
    std::unique_ptr<NaveGui> hud;
    std::unique_ptr<NaveMenuGui> pauseMenu;
    bool paused = false;
};
