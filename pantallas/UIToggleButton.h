// A button that stays toggled between clicks.
#pragma once

#include "UIButton.h"

class UIToggleButton : public UIButton {
public:
    using UIButton::UIButton;

    void Render() override;
    void OnMouseUp(int px, int py) override;
    void SetColour(float r, float g, float b) override;

    // Flipped by a click inside, and only while a handler is set; Render shows true as pushed in.
    bool toggled = false;
    float onColour[3] = {0.0f, 0.0f, 0.0f};
    float offColour[3] = {1.0f, 0.0f, 0.0f};
};
