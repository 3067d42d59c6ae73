// The cameras set the view.
#include <GL/glu.h>

#include "CamaraLibre.h"
#include "CamaraObjeto.h"

void CamaraLibre::render() const
{
    // gluLookAt wants a point to look at, not a direction.
    CLVector mira = position + viewDir;
    gluLookAt(position.x, position.y, position.z, mira.x, mira.y, mira.z, upVector.x, upVector.y, upVector.z);
}

void CamaraObjeto::render()
{
    if (!ufo)
        return;
    // Must run before gluLookAt, so the view follows the body's latest place. Here viewDir is
    // already a point, the body's position.
    actualizarEstado();
    gluLookAt(position.getX(), position.getY(), position.getZ(), viewDir.getX(), viewDir.getY(), viewDir.getZ(), 0, 1,
              0);
}
