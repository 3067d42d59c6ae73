// The pause menu of a mission: "Continue", "Back to menu", "Exit".
#pragma once

#include "GuiLayer.h"

class GameScene;

class NaveMenuGui : public GuiLayer {
public:
    explicit NaveMenuGui(GameScene* scene);
    void onUser(std::uint8_t type, int code, void* data1, void* data2) override;

    GameScene* scene;
};
