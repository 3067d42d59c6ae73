// The result of the round over its last frame: won or lost, and the score.
#pragma once

#include "UIScreen.h"

class GameOverScreen : public UIScreen {
public:
    GameOverScreen(bool won, int score);
    void Render() override;
    void Update(float) override {}
    void HandleEvent(const SDL_Event&) override {}

    bool won;
    int score;

private:
    GlyphFont smallFont_{10.0f};
};
