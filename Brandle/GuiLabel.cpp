/*
 * Draws text five times: four half-transparent black copies shifted one pixel diagonally, then the
 * coloured text over them.
 */
#include "GuiLabel.h"

#include "Font.h"

#include <GL/glew.h>

GuiLabel::GuiLabel(std::string text_, float x_, float y_) : text(std::move(text_)) {
    x = x_;
    y = y_;
}

void GuiLabel::render() {
    glPushMatrix();
    if (Font* font = Font::instance()) {
        // Fractions are cut off to keep glyphs on whole pixels: x = 42.7 prints at 42, its outline
        // at 41 and 43.
        int X = static_cast<int>(x), Y = static_cast<int>(y);
        glColor4f(0, 0, 0, 0.5f);
        font->print(static_cast<float>(X + 1), static_cast<float>(Y + 1), text);
        font->print(static_cast<float>(X - 1), static_cast<float>(Y + 1), text);
        font->print(static_cast<float>(X + 1), static_cast<float>(Y - 1), text);
        font->print(static_cast<float>(X - 1), static_cast<float>(Y - 1), text);
        glColor4fv(color);
        font->print(static_cast<float>(X), static_cast<float>(Y), text);
    }
    renderChildren();
    glPopMatrix();
}
