#include "PauseScreen.h"

#include <GL/gl.h>

PauseScreen::PauseScreen() : UIScreen(100, 100, 100, 100) {}

PauseScreen::~PauseScreen()
{
    if (box_ != 0)
        glDeleteLists(box_, 1);
}

void PauseScreen::Render()
{
    if (box_ == 0)
        box_ = makeQuadList(width, height);
    pushOverlay(true);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0.0f);
    glColor3f(0.0f, 0.0f, 0.0f);
    glCallList(box_);
    glColor3f(1.0f, 1.0f, 1.0f);
    glPrint(font, 5.0f, static_cast<float>(height / 2 - 8), "PAUSE");
    popOverlay();
}
