/*
 * Draws a screen's background first and its elements over it, all shifted by the screen's
 * position.
 */
#include "GuiLayer.h"

#include "Game.h"

#include <GL/glew.h>

void GuiLayer::render() {
    glPushMatrix();
    glTranslatef(x, y, 0);
    if (background) background->render();
    renderChildren();
    glPopMatrix();
}

void GuiLayer::setBackground(const std::string& path) {
    background = std::make_unique<GuiImage>();
    background->setImage(path);
}

// The window size is copied at the time of the call and does not follow later changes.
void GuiLayer::coverWindow() {
    left = 0;
    top = static_cast<float>(Game::instance().height);
    right = static_cast<float>(Game::instance().width);
    bottom = 0;
}
