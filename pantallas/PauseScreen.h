// A small black "PAUSE" box over the last frame of the round.
#pragma once

#include "UIScreen.h"

class PauseScreen : public UIScreen {
public:
    PauseScreen();
    void Render() override;
    void Update(float) override {}
    void HandleEvent(const SDL_Event&) override {}
};
