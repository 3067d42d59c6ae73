/*
 * A clickable label that picks its picture from the current mouse position on each draw. A click
 * is reported by calling the listener directly with a user event, so the listener has handled it
 * before onLButtonDown returns.
 */
#include "GuiButton.h"

#include "Game.h"

#include <GL/glew.h>

GuiButton::GuiButton() {
    label.text = "label";
}

std::unique_ptr<GuiButton> GuiButton::make(const std::string& text, float x, float y,
                                           float labelX, int code, GuiElement* listener) {
    auto button = std::make_unique<GuiButton>();
    button->x = x;
    button->y = y;
    button->label.text = text;
    button->label.x = labelX;
    button->label.y = 0;
    button->hoverImage.setImage("Data\\MenuButton.png");
    button->hoverImage.x = 0;
    button->hoverImage.y = -11;
    // The rectangle is relative to x and y: a button at (192, 260) takes points from 192 to 448
    // across and 260 to 280 up.
    button->left = 0;
    button->top = 20;
    button->right = 256;
    button->bottom = 0;
    button->listener = listener;
    button->code = code;
    return button;
}

void GuiButton::render() {
    glPushMatrix();
    glTranslatef(x, y, 0);
    if (showImages) {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        float px = static_cast<float>(mx);
        // SDL counts y from the top, the GUI from the bottom: in a 480-pixel window, mouse y 210
        // becomes 270.
        float py = static_cast<float>(Game::instance().height - my);
        if (selected) selectedImage.render();
        else if (hit(px, py)) hoverImage.render();
        else normalImage.render();
    }
    label.render();
    renderChildren();
    glPopMatrix();
}

void GuiButton::onLButtonDown(int, int) {
    if (!listener) return;
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    event.user.type = SDL_USEREVENT;
    event.user.code = code;
    event.user.data1 = nullptr;
    event.user.data2 = nullptr;
    listener->onEvent(event);
}
