/*
 * Moves to the craft's position, then pitches, then rolls its display list.
 */
#include <GL/gl.h>

#include "NaveJugador.h"

void NaveJugador::dibujar() const
{
    glTranslatef(posicion.x, posicion.y, posicion.z);
    glRotatef(cabeceo, 1, 0, 0);
    glRotatef(360.0f - alabeo, 0, 0, 1);
    if (lista)
        glCallList(lista);
}
