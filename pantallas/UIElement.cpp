/*
 * Supplies the shared 2D drawing state for elements. pushOverlay() saves the enable flags and both
 * matrices and switches to the viewport's projection, and popOverlay() undoes it, so the two must
 * be called in pairs. beginPanel() leaves its overlay open for the caller to draw on and close.
 */
#include "UIElement.h"

#include <GL/gl.h>

Viewport& uiViewport()
{
    static Viewport viewport;
    return viewport;
}

UIElement::UIElement(int x_, int y_, int width_, int height_)
    : x(x_), y(y_), width(width_), height(height_)
{
}

void UIElement::pushOverlay(bool resetModelView)
{
    const Viewport& v = uiViewport();
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(v.x, v.width, v.y, v.height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Without the reset, the caller's current model-view still shifts what is drawn.
    if (resetModelView)
        glLoadIdentity();
}

void UIElement::popOverlay()
{
    // The matrix mode is not part of the saved enable flags, so each stack is selected before its
    // pop.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

void UIElement::beginPanel(float r, float g, float b) const
{
    // The fill mode is not saved by pushOverlay(), so it stays set after popOverlay().
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    pushOverlay(true);
    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0.0f);
    glColor3f(r, g, b);
    glBegin(GL_QUADS);
    glVertex2i(0, 0);
    glVertex2i(width, 0);
    glVertex2i(width, height);
    glVertex2i(0, height);
    glEnd();
}

unsigned UIElement::makeQuadList(int w, int h)
{
    const GLuint list = glGenLists(1);
    // Only records the quad. No colour goes into the list, so one list can serve for shadow and
    // face; the caller must delete it.
    glNewList(list, GL_COMPILE);
    glBegin(GL_QUADS);
    glVertex2i(0, 0);
    glVertex2i(w, 0);
    glVertex2i(w, h);
    glVertex2i(0, h);
    glEnd();
    glEndList();
    return list;
}
