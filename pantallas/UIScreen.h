// A screen: an element that is updated, drawn and fed SDL events.
#pragma once

#include <SDL/SDL.h>

#include "UIElement.h"

class UIScreen : public UIElement {
public:
    using UIElement::UIElement;
    virtual void Update(float elapsedMs) = 0;
    virtual void HandleEvent(const SDL_Event& event) = 0;
};

// A screen that plays a round: 0 flying, 1 landed, -1 crashed.
class RoundScreen : public UIScreen {
public:
    using UIScreen::UIScreen;
    virtual int RoundState() const = 0;
    virtual int Score() const = 0;
};
