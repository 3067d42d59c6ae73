#include <GL/gl.h>

#include "Caza.h"

// Yaw about Y outside, pitch about X inside: the same turns, in the same
// order, as the fighter's path, so its nose points where it flies.
void Caza::dibujar() const
{
    glPushMatrix();
    glTranslatef(posicion.x, posicion.y, posicion.z);
    glRotatef(guinada, 0, 1, 0);
    glRotatef(cabeceo, 1, 0, 0);
    if (lista)
        glCallList(lista);
    glPopMatrix();
}
