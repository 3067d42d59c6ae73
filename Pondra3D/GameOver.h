// The end of a round: the win or the loss picture until Escape.
#pragma once

#include <cstdint>
#include <string>

#include <GL/gl.h>

#include "Scene.h"

class GameOver : public Scene {
public:
    GameOver();
    explicit GameOver(bool win);

    void OnKeyboard(const SDL_Event& event) override;
    void Init() override;
    void Render(std::uint32_t ticks) override;
    void Update(std::uint32_t ticks) override;

    bool IsWin() const { return _win; }
    const std::string& GetPicturePath() const { return _picturePath; }

private:
    std::string _picturePath;
    GLuint _picture = 0;
    bool _back = false;
    bool _win = false;
};
