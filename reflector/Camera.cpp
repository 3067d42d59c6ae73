/*
 * Replaces the model-view matrix with a look-at view, then by default sends the light positions
 * again, because OpenGL transforms a light's position by the matrix current when it is set.
 */
#include "Camera.h"

#include "LightingManager.h"

#include <GL/gl.h>
#include <GL/glu.h>

void Camera::loadView(const Vector3d& eyePoint, const Vector3d& centrePoint, bool resendLights)
{
    eye = eyePoint;
    centre = centrePoint;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(eye.x, eye.y, eye.z, centre.x, centre.y, centre.z, 0.0, 1.0, 0.0);
    if (resendLights)
        LightingManager::getInstance()->applyLightPositions();
}
