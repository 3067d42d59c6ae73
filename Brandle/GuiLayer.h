// A screen: an optional background picture and its elements.
#pragma once

#include "GuiElement.h"
#include "GuiImage.h"

#include <memory>
#include <string>

class GuiLayer : public GuiElement {
public:
    void render() override;
    void setBackground(const std::string& path);
    // Makes mouse events anywhere in the window reach the screen's buttons.
    void coverWindow();

    std::unique_ptr<GuiImage> background;
};
