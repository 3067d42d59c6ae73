// The base of the clickable elements.
#pragma once

#include "UIElement.h"

class UIInputElement : public UIElement {
public:
    using UIElement::UIElement;
};
