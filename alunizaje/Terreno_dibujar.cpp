// Drawing the surface: every cell as two textured triangles, (i, j),
// (i + 1, j), (i, j + 1) and (i, j + 1), (i + 1, j), (i + 1, j + 1).
#include "Terreno.h"

#include <GL/gl.h>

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
    const size_t n = static_cast<size_t>(puntos_ancho) * static_cast<size_t>(puntos_largo);
    if (indicesMalla.empty() || mallaY != y) {
        // The same points dibujarPunto sends, stored once.
        mallaY = y;
        verticesMalla.resize(n * 3);
        texturasMalla.resize(n * 2);
        for (size_t k = 0; k < n; ++k) {
            verticesMalla[3 * k] = mapaPosicionX[k];
            verticesMalla[3 * k + 1] = altura[k] + y;
            verticesMalla[3 * k + 2] = mapaPosicionZ[k];
            texturasMalla[2 * k] = mapaTexturaX[k];
            texturasMalla[2 * k + 1] = mapaTexturaZ[k];
        }
        indicesMalla.clear();
        indicesMalla.reserve(static_cast<size_t>(puntos_ancho - 1) * (puntos_largo - 1) * 6);
        for (int i = 0; i < puntos_ancho - 1; ++i)
            for (int j = 0; j < puntos_largo - 1; ++j) {
                const unsigned int a = static_cast<unsigned int>(idx(i, j));
                const unsigned int b = static_cast<unsigned int>(idx(i + 1, j));
                const unsigned int c = static_cast<unsigned int>(idx(i, j + 1));
                const unsigned int d = static_cast<unsigned int>(idx(i + 1, j + 1));
                indicesMalla.insert(indicesMalla.end(), {a, b, c, c, b, d});
            }
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, verticesMalla.data());
    glTexCoordPointer(2, GL_FLOAT, 0, texturasMalla.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indicesMalla.size()), GL_UNSIGNED_INT, indicesMalla.data());
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
