/*
 * Multiplies the view that mirada chooses onto the current OpenGL matrix, so the caller selects
 * and resets that matrix first.
 */
#include "Camera.h"

#include <GL/glu.h>

void Camera::render() const
{
    CVector ojo, objetivo, arriba;
    mirada(ojo, objetivo, arriba);
    gluLookAt(ojo.x, ojo.y, ojo.z, objetivo.x, objetivo.y, objetivo.z, arriba.x, arriba.y, arriba.z);
}
