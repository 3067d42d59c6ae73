// The mission's result panel: the success or failure picture, "Volver al
// Menu" and "Salir".
#pragma once

#include "GuiLayer.h"

#include <string>

class GameOverGui : public GuiLayer {
public:
    explicit GameOverGui(const std::string& backgroundPath);
    void onUser(std::uint8_t type, int code, void* data1, void* data2) override;
};
