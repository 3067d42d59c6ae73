/*
 * Draws a button as one compiled quad used twice, shadow then face, and turns a press and release
 * inside it into a handler call. OnMouseDown sets pressed, Render reads it, and OnMouseUp clears
 * it. Drawing needs a current GL context.
 */
#include "UIButton.h"

#include <GL/gl.h>

UIButton::UIButton(int x_, int y_, int width_, int height_, int id_, std::string label_)
    : UIInputElement(x_, y_, width_, height_), label(std::move(label_)), id(id_)
{
}

UIButton::~UIButton()
{
    if (faceList_ != 0)
        glDeleteLists(faceList_, 1);
}

unsigned UIButton::faceList()
{
    // Compiled once with the size at first use, so a later change of width or height does not
    // reach the drawn quad.
    if (faceList_ == 0)
        faceList_ = makeQuadList(width, height);
    return faceList_;
}

void UIButton::drawLabel()
{
    glColor3f(1.0f, 1.0f, 1.0f);
    glPrintText(font, 5, 5, label); // the label is text, never a format
}

void UIButton::Render()
{
    const unsigned face = faceList();
    pushOverlay(false);
    glTranslatef(static_cast<float>(x + 3), static_cast<float>(y - 3), 0.0f);
    glColor3f(0.0f, 0.0f, 0.0f);
    glCallList(face);
    glTranslatef(-3.0f, 3.0f, 0.0f);
    if (pressed) {
        glColor3fv(pressedColour);
        // Back onto the shadow's place; the label moves along, being drawn from the same origin.
        glTranslatef(3.0f, -3.0f, 0.0f);
    } else {
        glColor3fv(colour);
    }
    glCallList(face);
    drawLabel();
    popOverlay();
}

bool UIButton::Contains(int px, int py) const
{
    // The edges count as outside: x = 10 and width = 100 accept 11 to 109.
    return x < px && px < x + width && y < py && py < y + height;
}

bool UIButton::OnMouseDown(int px, int py)
{
    const bool inside = Contains(px, py);
    if (inside)
        pressed = true;
    return inside;
}

void UIButton::OnMouseUp(int px, int py)
{
    // A release outside cancels the click. The handler runs while pressed is still true.
    if (pressed && Contains(px, py) && handler)
        handler->OnButtonClick(id);
    pressed = false;
}

void UIButton::SetColour(float r, float g, float b)
{
    colour[0] = r;
    colour[1] = g;
    colour[2] = b;
}
