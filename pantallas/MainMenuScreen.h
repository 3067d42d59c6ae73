// The main menu: Resume, Options, Restart and Quit, over a cleared screen.
#pragma once

#include <functional>
#include <memory>

#include "OptionsScreen.h"
#include "UIButton.h"
#include "UIScreen.h"

// The codes of the user events (type SDL_USEREVENT) the menu sends.
constexpr int kResumeCode = 24;
constexpr int kRestartCode = 25;

class MainMenuScreen : public UIScreen, public IButtonEventHandler {
public:
    using Post = std::function<void(SDL_Event&)>;

    // post: how the menu sends its events (SDL's queue unless given).
    MainMenuScreen(int x, int y, Post post = nullptr);
    ~MainMenuScreen() override;

    void Render() override;
    void Update(float elapsedMs) override;
    void HandleEvent(const SDL_Event& event) override;
    void OnButtonClick(int id) override;

    void CloseChild() { closeChild_ = true; }
    OptionsScreen* child() const { return child_.get(); }

private:
    UIButton quit_, resume_, options_, restart_;
    std::unique_ptr<OptionsScreen> child_;
    bool closeChild_ = false;
    Post post_;
};
