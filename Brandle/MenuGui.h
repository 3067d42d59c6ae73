// The main menu: "Comenzar mision" and "Salir".
#pragma once

#include "GuiLayer.h"

class MenuGui : public GuiLayer {
public:
    MenuGui();
    void onUser(std::uint8_t type, int code, void* data1, void* data2) override;
};
