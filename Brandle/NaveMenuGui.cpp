/*
 * Builds the three buttons and carries out the action for the code that arrives in onUser(). Codes
 * other than 0, 2 and 3 are ignored.
 */
#include "NaveMenuGui.h"

#include "Game.h"
#include "GameScene.h"
#include "GuiButton.h"
#include "SceneController.h"

NaveMenuGui::NaveMenuGui(GameScene* s) : scene(s) {
    coverWindow();
    addChild(GuiButton::make("Continue", 190, 275, 75, 0, this));
    addChild(GuiButton::make("Back to menu", 190, 215, 50, 2, this));
    addChild(GuiButton::make("Exit", 190, 155, 108, 3, this));
}

void NaveMenuGui::onUser(std::uint8_t, int code, void*, void*) {
    // Without a scene, code 0 fails this test and matches no later branch, so nothing happens.
    if (code == 0 && scene) scene->togglePause();
    else if (code == 2) SceneController::instance().requestScene(0);
    else if (code == 3) Game::instance().onExit();
}
