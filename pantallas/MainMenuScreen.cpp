/*
 * Shows four buttons and turns their clicks into SDL events or into an options screen on top.
 * While that child exists it receives all the input and is drawn last. Each button calls back
 * through a pointer to this menu, so the menu must stay at one address.
 */
#include "MainMenuScreen.h"

#include <GL/gl.h>

namespace {
constexpr int kMenuWidth = 200;
constexpr int kMenuHeight = 250;
constexpr int kButtonX = kMenuWidth / 2 - 50;
} // namespace

MainMenuScreen::MainMenuScreen(int x_, int y_, Post post)
    : UIScreen(x_, y_, kMenuWidth, kMenuHeight),
      quit_(kButtonX, 5, 100, 30, 0, "Quit"),
      resume_(kButtonX, 110, 100, 30, 2, "Resume"),
      options_(kButtonX, 75, 100, 30, 1, "Options"),
      restart_(kButtonX, 40, 100, 30, 3, "Restart"),
      post_(post ? std::move(post) : Post([](SDL_Event& e) { SDL_PushEvent(&e); }))
{
    for (UIButton* b : {&quit_, &resume_, &options_, &restart_})
        b->handler = this;
}

MainMenuScreen::~MainMenuScreen() = default;

void MainMenuScreen::OnButtonClick(int id)
{
    SDL_Event event{};
    switch (id) {
    case 2:
    case 3:
        event.type = SDL_USEREVENT;
        event.user.type = SDL_USEREVENT;
        event.user.code = id == 2 ? kResumeCode : kRestartCode;
        post_(event);
        break;
    case 1: {
        const Viewport& v = uiViewport();
        // Half the options panel's 400 pixels is taken off to centre it: an 800 by 600 viewport
        // gives (200, 100).
        child_ = std::make_unique<OptionsScreen>(v.width / 2 - 200, v.height / 2 - 200, *this);
        break;
    }
    case 0:
        event.type = SDL_QUIT;
        post_(event);
        break;
    default:
        break;
    }
}

void MainMenuScreen::Update(float elapsedMs)
{
    // The child is destroyed here and not in CloseChild, because that call comes from one of the
    // child's own buttons, while its event loop is still running.
    if (closeChild_) {
        child_.reset();
        closeChild_ = false;
    } else if (child_) {
        child_->Update(elapsedMs);
    }
}

void MainMenuScreen::Render()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    beginPanel(0.5f, 0.5f, 0.5f);
    glColor3f(0.0f, 0.0f, 0.0f);
    quit_.Render();
    options_.Render();
    resume_.Render();
    restart_.Render();
    popOverlay();
    if (child_)
        child_->Render();
}

void MainMenuScreen::HandleEvent(const SDL_Event& event)
{
    if (child_) {
        child_->HandleEvent(event);
        return;
    }
    if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP)
        return;
    const int px = event.button.x - x;
    // SDL counts y from the top, the panel from its bottom: with a viewport 600 high and y = 175,
    // a click at 415 becomes 10, within Quit's 5 to 35.
    const int py = uiViewport().height - event.button.y - y;
    for (UIButton* b : {&quit_, &resume_, &options_, &restart_}) {
        if (event.type == SDL_MOUSEBUTTONDOWN)
            b->OnMouseDown(px, py);
        else
            b->OnMouseUp(px, py);
    }
}
