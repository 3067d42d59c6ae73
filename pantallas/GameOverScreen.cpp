/*
 * Draws the result panel, with a title and smaller lines placed downwards from the panel's top
 * edge, worded by whether the round was won.
 */
#include "GameOverScreen.h"

#include <GL/gl.h>

GameOverScreen::GameOverScreen(bool won_, int score_)
    : UIScreen(100, 50, 300, 100), won(won_), score(score_)
{
}

void GameOverScreen::Render()
{
    beginPanel(0.0f, 0.0f, 0.0f);
    glColor3f(1.0f, 1.0f, 1.0f);
    const float h = static_cast<float>(height);
    glPrintText(font, 5, h - 20, won ? "GAME WIN!" : "GAME OVER!");
    // The smaller lines use a second font instead of re-making the first
    // one twice a frame.
    GlyphFont& small = smallFont_;
    if (won) {
        glPrintText(small, 5, h - 40, "You landed your ship safely! :D");
    } else {
        // The losing text takes two rows, at 40 and 55 below the top; the winning text leaves the
        // second blank, so the lines below stay put.
        glPrintText(small, 5, h - 40, "You crashed, taking your innocent");
        glPrintText(small, 5, h - 55, "ship mates down with you :(");
    }
    glPrintText(small, 5, h - 70, "Press ESQ to restart the fun!");
    glPrint(small, 5, h - 85, "Your score was: %i", score);
    popOverlay();
}
