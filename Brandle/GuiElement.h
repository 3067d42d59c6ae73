// A node of the GUI tree, drawn in window pixels (origin bottom-left, y up)
// over the 3D scene. Mouse events reach an element and its children only
// inside its hit rectangle.
#pragma once

#include "FEvents.h"

#include <memory>
#include <vector>

class GuiElement : public FEvents {
public:
    void onEvent(const SDL_Event& event) override;
    virtual void render();
    virtual void update(unsigned /*ms*/) {}

    // True when the window point (x, y from the bottom) is inside the hit
    // rectangle placed at this element's position.
    bool hit(float px, float py) const;
    template <class T>
    T* addChild(std::unique_ptr<T> child) {
        T* raw = child.get();
        children.push_back(std::move(child));
        return raw;
    }

    std::vector<std::unique_ptr<GuiElement>> children;
    float x = 0, y = 0;
    float left = 0, top = 0, right = 0, bottom = 0;
    bool passAll = false;

protected:
    void renderChildren();
};
