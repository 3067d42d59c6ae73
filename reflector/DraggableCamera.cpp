/*
 * Adds scaled mouse movement to yaw and pitch during a drag; only the angles change here, and the
 * matrix follows at a later positionChanged().
 */
#include "DraggableCamera.h"

#include "Settings.h"

void DraggableCamera::mouseMoved(double xrel, double yrel, double, double)
{
    if (!dragging)
        return;
    const Settings* settings = Settings::getInstance();
    yaw += xrel * 0.8 * settings->getInvScreenWidth();
    pitch += yrel * 0.8 * settings->getInvScreenHeight();
}
