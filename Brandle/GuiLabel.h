// A line (or lines) of text with a soft dark outline.
#pragma once

#include "GuiElement.h"

#include <string>

class GuiLabel : public GuiElement {
public:
    GuiLabel() = default;
    GuiLabel(std::string text, float x, float y);
    void render() override;

    std::string text;
    float color[4] = {1, 1, 0.8f, 1};
};
