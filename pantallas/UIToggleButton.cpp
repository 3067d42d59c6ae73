/*
 * Draws a button that stays pushed in while toggled, and flips that state on a completed click.
 */
#include "UIToggleButton.h"

#include <GL/gl.h>

void UIToggleButton::Render()
{
    const unsigned face = faceList();
    pushOverlay(false);
    glTranslatef(static_cast<float>(x + 3), static_cast<float>(y - 3), 0.0f);
    glColor3f(0.0f, 0.0f, 0.0f);
    glCallList(face);
    // Skipping the shift back leaves face and label at the shadow's offset of 3 right and 3 down.
    if (pressed || toggled) {
        // Pushed in: the face sits on its shadow, drawn black.
        glCallList(face);
    } else {
        glTranslatef(-3.0f, 3.0f, 0.0f);
        glColor3fv(colour);
        glCallList(face);
    }
    drawLabel();
    popOverlay();
}

void UIToggleButton::OnMouseUp(int px, int py)
{
    if (!pressed || !Contains(px, py)) {
        pressed = false;
        return;
    }
    // The handler runs before the flip, so it still sees the old toggled value; with no handler
    // the state does not change.
    if (handler) {
        handler->OnButtonClick(id);
        toggled = !toggled;
    }
    pressed = false;
    const float* c = toggled ? onColour : offColour;
    colour[0] = c[0];
    colour[1] = c[1];
    colour[2] = c[2];
}

void UIToggleButton::SetColour(float r, float g, float b)
{
    UIButton::SetColour(r, g, b);
    // Kept as well as the current colour, because OnMouseUp copies offColour back when the button
    // is toggled off.
    offColour[0] = r;
    offColour[1] = g;
    offColour[2] = b;
}
