/*
 * Draws nothing while the round is being played; afterwards it writes the text for World's state,
 * adds the panel within the same overlay and has Pondra restore the display state.
 */
#include "Sign.h"

#include "Pondra.h"
#include "TextRenderer.h"
#include "World.h"

#include <GL/gl.h>

const char* Sign::textFor(int state)
{
    if (state == World::won)
        return "Ganaste!";
    if (state == World::lost)
        return "Perdiste!";
    return "";
}

void Sign::render()
{
    const int state = World::getInstance()->getState();
    if (state == World::playing)
        return;
    TextRenderer::beginOverlay();

    const std::shared_ptr<FTFont> font = TextRenderer::openFont(40);
    TextRenderer::drawText(font.get(), textFor(state), state == World::won ? 0.38 : 0.385, 0.47);

    glColor4f(0, 0, 0, 0.5f);
    // The panel is 256 by 192 units, centred on (320, 240).
    glBegin(GL_QUADS);
    glVertex2f(192, 144);
    glVertex2f(448, 144);
    glVertex2f(448, 336);
    glVertex2f(192, 336);
    glEnd();

    TextRenderer::endOverlay();
    Pondra::restoreDisplayState();
}
