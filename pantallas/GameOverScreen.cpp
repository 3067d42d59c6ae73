#include "GameOverScreen.h"

#include <GL/gl.h>

GameOverScreen::GameOverScreen(bool won_, int score_)
    : UIScreen(100, 50, 300, 100), won(won_), score(score_)
{
}

GameOverScreen::~GameOverScreen()
{
    if (box_ != 0)
        glDeleteLists(box_, 1);
}

void GameOverScreen::Render()
{
    if (box_ == 0)
        box_ = makeQuadList(width, height);
    pushOverlay(true);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0.0f);
    glColor3f(0.0f, 0.0f, 0.0f);
    glCallList(box_);
    glColor3f(1.0f, 1.0f, 1.0f);
    const float h = static_cast<float>(height);
    glPrintText(font, 5, h - 20, won ? "GAME WIN!" : "GAME OVER!");
    // The smaller lines use a second font instead of re-making the first
    // one twice a frame.
    GlyphFont& small = smallFont_;
    if (won) {
        glPrintText(small, 5, h - 40, "You landed your ship safely! :D");
    } else {
        glPrintText(small, 5, h - 40, "You crashed, taking your innocent");
        glPrintText(small, 5, h - 55, "ship mates down with you :(");
    }
    glPrintText(small, 5, h - 70, "Press ESQ to restart the fun!");
    glPrint(small, 5, h - 85, "Your score was: %i", score);
    popOverlay();
}
