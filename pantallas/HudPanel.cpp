/*
 * Draws the readings as text, then an attitude cross in a pixel projection of its own. The tilt is
 * read through a reference on each draw, so the array given to the constructor must outlive the
 * panel. The model-view matrix mode must be current on entry, and is current again on return.
 */
#include "HudPanel.h"

#include <GL/gl.h>

HudPanel::HudPanel(const float (&tilt_)[3]) : tilt(tilt_) {}

void HudPanel::draw()
{
    glPushMatrix();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glLoadIdentity();
    glColor3ub(0, 120, 200);
    // The cast comes before the multiplication, so fuel shows in steps of ten: 7.9 prints 70.
    glPrint(font, 10, 420, "Fuel: %i", static_cast<int>(fuel) * 10);
    glPrint(font, 10, 440, "Score: %i", score);
    glPrint(font, 10, 460, "Altitude: %i", static_cast<int>(altitude));

    // Attitude cross in the lower right corner: a level line rolled by the
    // z tilt and shifted by the x tilt, over a fixed reference cross.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, viewport[2], 0, viewport[3], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(static_cast<float>(viewport[2]) - 60.0f, 60.0f, 0.0f);
    glColor3ub(0, 80, 140);
    glBegin(GL_LINES);
    glVertex2f(-40, 0); glVertex2f(40, 0);
    glVertex2f(0, -40); glVertex2f(0, 40);
    glEnd();
    glColor3ub(0, 120, 200);
    glLineWidth(2.0f);
    // The later call acts first on the vertices: the line rolls about its own middle, then moves
    // up 15 pixels for a tilt of 10.
    glTranslatef(0.0f, tilt[0] * 1.5f, 0.0f);
    glRotatef(tilt[2], 0, 0, 1);
    glBegin(GL_LINES);
    glVertex2f(-30, 0); glVertex2f(30, 0);
    glVertex2f(0, 0); glVertex2f(0, 10);
    glEnd();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    glPopMatrix();
}
