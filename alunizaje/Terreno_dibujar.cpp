// Drawing the surface: every cell as two textured triangles, (i, j),
// (i + 1, j), (i, j + 1) and (i, j + 1), (i + 1, j), (i + 1, j + 1).
#include "Terreno.h"

#include <GL/gl.h>

#include "Vista.h"


void Terreno::dibujarPunto(float y, int i, int j) const {
    const size_t k = idx(i, j);
    glTexCoord2f(mapaTexturaX[k], mapaTexturaZ[k]);
    glVertex3f(mapaPosicionX[k], altura[k] + y, mapaPosicionZ[k]);
}

void Terreno::dibujar(float y) const {
    glCullFace(GL_FRONT);
    glEnable(GL_CULL_FACE);
    glBindTexture(GL_TEXTURE_2D, textura);
    if (!cargado())
        return;
    if (indicesMalla.empty() || mallaY != y)
        prepararMalla(y);
    const Vista vista;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, verticesMalla.data());
    glNormalPointer(GL_FLOAT, 0, normalesMalla.data());
    glTexCoordPointer(2, GL_FLOAT, 0, texturasMalla.data());
    for (const Bloque& b : bloques)
        if (b.cuantos && vista.ve(b.min, b.max))
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.cuantos), GL_UNSIGNED_INT,
                           indicesMalla.data() + b.primero);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
