/*
 * Builds the main menu's buttons, made with the numbers 0 and 2 that onUser tells apart as codes.
 */
#include "MenuGui.h"

#include "Game.h"
#include "GuiButton.h"

MenuGui::MenuGui() {
    coverWindow();
    addChild(GuiButton::make("Comenzar mision", 192, 280, 30, 0, this));
    addChild(GuiButton::make("Salir", 190, 225, 108, 2, this));
}

void MenuGui::onUser(std::uint8_t, int code, void*, void*) {
    if (code == 0) Game::instance().startMission();
    else if (code == 2) Game::instance().onExit();
}
