// A button: a label over a hover bar; a left click sends its listener a user
// event carrying the button's code.
#pragma once

#include "GuiElement.h"
#include "GuiImage.h"
#include "GuiLabel.h"

#include <string>

class GuiButton : public GuiElement {
public:
    GuiButton();
    void render() override;
    void onLButtonDown(int x, int y) override;

    // The screens' buttons: hover bar "Data\MenuButton.png" at (0, -11), a
    // 256×20 hit rectangle, the screen as listener.
    static std::unique_ptr<GuiButton> make(const std::string& text, float x, float y,
                                           float labelX, int code, GuiElement* listener);

    GuiLabel label;
    GuiImage normalImage, hoverImage, selectedImage;
    GuiElement* listener = nullptr;
    int code = 0;
    bool showImages = true;
    bool selected = false;
};
