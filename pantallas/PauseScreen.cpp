/*
 * Prints one white word between beginPanel and popOverlay and keeps no state of its own.
 */
#include "PauseScreen.h"

#include <GL/gl.h>

PauseScreen::PauseScreen() : UIScreen(100, 100, 100, 100) {}

void PauseScreen::Render()
{
    beginPanel(0.0f, 0.0f, 0.0f);
    glColor3f(1.0f, 1.0f, 1.0f);
    glPrint(font, 5.0f, static_cast<float>(height / 2 - 8), "PAUSE");
    popOverlay();
}
