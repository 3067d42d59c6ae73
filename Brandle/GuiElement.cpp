/*
 * Passes events down the GUI tree, each element handling an event before its children do. Mouse
 * events need a hit, user events stop at the element that receives them, and other events pass
 * only where passAll is set.
 */
#include "GuiElement.h"

#include "Game.h"

void GuiElement::render() { renderChildren(); }

void GuiElement::renderChildren() {
    for (auto& child : children) child->render();
}

bool GuiElement::hit(float px, float py) const {
    // Edges count as inside. The parent's x and y are not added, so positions are tested directly
    // in window coordinates.
    return x + left <= px && px <= x + right && y + bottom <= py && py <= y + top;
}

void GuiElement::onEvent(const SDL_Event& event) {
    int ex, ey;
    switch (event.type) {
    case SDL_MOUSEMOTION:
        ex = event.motion.x;
        ey = event.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        ex = event.button.x;
        ey = event.button.y;
        break;
    case SDL_USEREVENT:
        dispatch(event);
        return;
    default:
        if (passAll) {
            dispatch(event);
            for (auto& child : children) child->onEvent(event);
        }
        return;
    }
    float px = static_cast<float>(ex);
    float py = static_cast<float>(Game::instance().height - ey);
    if (!hit(px, py)) return;
    dispatch(event);
    for (auto& child : children) child->onEvent(event);
}
