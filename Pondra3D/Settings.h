// A placeholder settings screen: a coloured background until Escape.
#pragma once

#include <cstdint>

#include "Scene.h"

class Settings : public Scene {
public:
    void OnMouse(const SDL_Event& event) override;
    // Replaces the base handler without calling it, so Q and F11 do nothing here.
    void OnKeyboard(const SDL_Event& event) override;
    void OnQuit() override {}
    void Init() override;
    void Render(std::uint32_t ticks) override;
    void Update(std::uint32_t ticks) override;

    float GetZoom() const { return _zoom; }

private:
    // Raised by Escape and lowered by Update, which keeps the scene change out of the event
    // handler.
    bool _back = false;
    float _zoom = -1.0f;
};
