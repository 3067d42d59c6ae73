// The mission HUD: the altitude read-out.
#pragma once

#include "GuiLabel.h"
#include "GuiLayer.h"

#include <string>

class NaveGui : public GuiLayer {
public:
    NaveGui();
    void setAltitude(float metres);
    // "Altura: N m" with N in fixed notation without decimals.
    static std::string altitudeText(float metres);

    GuiLabel* label;
};
