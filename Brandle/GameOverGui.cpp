/*
 * Builds the result panel with its two buttons and turns their codes into actions: 0 requests
 * scene 0, 1 calls the game's exit handler.
 */
#include "GameOverGui.h"

#include "Game.h"
#include "GuiButton.h"
#include "SceneController.h"

GameOverGui::GameOverGui(const std::string& backgroundPath) {
    // Without a window-sized hit rectangle, clicks would not get past the panel to its buttons.
    coverWindow();
    setBackground(backgroundPath);
    background->x = 146;
    background->y = 115;
    addChild(GuiButton::make("Volver al Menu", 192, 260, 42, 0, this));
    addChild(GuiButton::make("Salir", 192, 220, 98, 1, this));
}

void GameOverGui::onUser(std::uint8_t, int code, void*, void*) {
    if (code == 0) SceneController::instance().requestScene(0);
    else if (code == 1) Game::instance().onExit();
}
