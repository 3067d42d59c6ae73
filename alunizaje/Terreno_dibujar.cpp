// Drawing the surface point by point: every cell as two textured
// triangles, (i, j), (i + 1, j), (i, j + 1) and (i, j + 1), (i + 1, j),
// (i + 1, j + 1). The round draws the same mesh from GL buffers (Escena);
// this is the plain way, against which that one is checked.
#include "Terreno.h"

#include <GL/gl.h>

void Terreno::dibujarPunto(float y, int i, int j) const {
    const size_t k = idx(i, j);
    glNormal3fv(&malla(y).normales[3 * k]);
    glTexCoord2f(mapaTexturaX[k], mapaTexturaZ[k]);
    glVertex3f(mapaPosicionX[k], altura[k] + y, mapaPosicionZ[k]);
}

void Terreno::dibujar(float y) const {
    glCullFace(GL_FRONT);
    glEnable(GL_CULL_FACE);
    glBindTexture(GL_TEXTURE_2D, textura);
    if (!cargado())
        return;
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < puntos_ancho - 1; ++i)
        for (int j = 0; j < puntos_largo - 1; ++j) {
            dibujarPunto(y, i, j);
            dibujarPunto(y, i + 1, j);
            dibujarPunto(y, i, j + 1);
            dibujarPunto(y, i, j + 1);
            dibujarPunto(y, i + 1, j);
            dibujarPunto(y, i + 1, j + 1);
        }
    glEnd();
}
