// The options: wireframe, shading and texture toggles, game speed, light
// colour and light position. Close commits the copies; leaving the menu
// any other way discards them (the light colour changes at once).
#pragma once

#include <memory>
#include <vector>

#include "UIButton.h"
#include "UIScreen.h"
#include "UIToggleButton.h"

class MainMenuScreen;

class OptionsScreen : public UIScreen, public IButtonEventHandler {
public:
    OptionsScreen(int x, int y, MainMenuScreen& parent);

    void Render() override;
    void Update(float) override {}
    void HandleEvent(const SDL_Event& event) override;
    void OnButtonClick(int id) override;

    UIButton* buttonById(int id) const;
    const std::vector<std::unique_ptr<UIButton>>& buttons() const { return buttons_; }

    bool wireframe, interpolation, textures;
    int speed;
    float lightX, lightY, lightZ;

private:
    MainMenuScreen& parent_;
    std::vector<std::unique_ptr<UIButton>> buttons_;
    int rowY_[7];
};
