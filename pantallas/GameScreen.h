// The screen of one round: the craft, the attacker and its pellets, the
// terrain, camera, sky box and HUD, and the round's outcome and score.
#pragma once

#include <memory>
#include <vector>

#include "Attacker.h"
#include "Camera.h"
#include "Contact.h"
#include "HudPanel.h"
#include "MoonTerrain.h"
#include "PlayerShip.h"
#include "SkyCross.h"
#include "UIScreen.h"

// The controls as read once a frame.
struct GameInput {
    bool up = false, down = false, left = false, right = false;
    bool space = false, f9 = false, keypadPlus = false, keypadMinus = false;
    bool leftButton = false;
    int mouseX = 0, mouseY = 0;
};

class GameScreen : public RoundScreen {
public:
    // Reads the model, heightmap and pictures of the round; the attacker's
    // random source is rand() unless given.
    explicit GameScreen(Attacker::RandomSource random = nullptr);
    ~GameScreen() override;

    void Update(float elapsedMs) override; // reads the keyboard and mouse
    void Render() override;
    void HandleEvent(const SDL_Event&) override {}
    int RoundState() const override { return state_; }
    int Score() const override { return score_; }

    // One step of the round with the given controls.
    void Step(float elapsedMs, const GameInput& input);

    static GameInput readInput();

    const PlayerShip& craft() const { return *craft_; }
    bool mouseLook() const { return mouseLook_; }

private:
    float tiltStep_ = 0.0f;
    float tiltRate_ = 0.072f;
    float timeScale_ = 0.000072f;
    int mouseX_ = 0, mouseY_ = 0, lastMouseX_ = 0, lastMouseY_ = 0;
    bool dragging_ = false;
    std::unique_ptr<MoonTerrain> terrain_;
    std::unique_ptr<PlayerShip> craft_;
    HudPanel hud_;
    Camera camera_;
    std::unique_ptr<Attacker> attacker_;
    ContactSet terrainSet_{256};
    std::unique_ptr<SkyCross> sky_;
    std::vector<ContactSet> pelletSets_;
    int score_ = 0;
    bool mouseLook_ = true;
    bool f9Pending_ = false;
    int hitsThisFrame_ = 0;
    int state_ = 0;
    float heightScale_ = 60.0f;
};
