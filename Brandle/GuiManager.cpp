/*
 * Draws the active camera's GUI layer over the finished scene in a flat pixel projection. State is
 * set up, the layer rendered, and the matrices, enable flags and polygon mode put back, so every
 * push here needs its matching pop.
 */
#include "GuiManager.h"

#include "CameraComponent.h"
#include "CameraManager.h"
#include "GuiElement.h"

#include <GL/glew.h>
#include <GL/glu.h>

void GuiManager::renderGui() {
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    // GL_ENABLE_BIT does not cover the polygon mode, so it is saved by hand; the GUI stays filled
    // even when the scene is drawn as wireframe.
    GLint polygonMode[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    GLint viewport[4] = {0, 0, 640, 480};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // With a viewport of 0, 0, 640, 480 one unit is one pixel and y grows upwards.
    gluOrtho2D(viewport[0], viewport[2], viewport[1], viewport[3]);
    // The font's glyphs bind their textures without a texture matrix of
    // their own: they are drawn under the identity, whatever texture the
    // scene bound last.
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    CameraComponent* camera = CameraManager::instance().active;
    if (camera && camera->gui) camera->gui->render();

    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    // Each matrix mode has its own stack, so the mode must be selected before its pop.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    glPolygonMode(GL_FRONT, static_cast<GLenum>(polygonMode[0]));
    glPolygonMode(GL_BACK, static_cast<GLenum>(polygonMode[1]));
}
