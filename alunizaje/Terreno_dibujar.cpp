// Drawing the surface: every cell as two textured triangles, (i, j),
// (i + 1, j), (i, j + 1) and (i, j + 1), (i + 1, j), (i + 1, j + 1).
#include "Terreno.h"

#include <GL/gl.h>

#include <algorithm>

#include "Vista.h"

namespace {
const int kLadoBloque = 16; // cells per block side
} // namespace

void Terreno::dibujarPunto(float y, int i, int j) const {
    const size_t k = idx(i, j);
    glTexCoord2f(mapaTexturaX[k], mapaTexturaZ[k]);
    glVertex3f(mapaPosicionX[k], altura[k] + y, mapaPosicionZ[k]);
}

void Terreno::prepararMalla(float y) const {
    mallaY = y;
    const size_t n = static_cast<size_t>(puntos_ancho) * static_cast<size_t>(puntos_largo);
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
    bloques.clear();
    for (int bi = 0; bi < puntos_ancho - 1; bi += kLadoBloque)
        for (int bj = 0; bj < puntos_largo - 1; bj += kLadoBloque) {
            Bloque b;
            b.primero = indicesMalla.size();
            bool primero = true;
            for (int i = bi; i < std::min(bi + kLadoBloque, puntos_ancho - 1); ++i)
                for (int j = bj; j < std::min(bj + kLadoBloque, puntos_largo - 1); ++j) {
                    const unsigned int a = static_cast<unsigned int>(idx(i, j));
                    const unsigned int c = static_cast<unsigned int>(idx(i + 1, j));
                    const unsigned int d = static_cast<unsigned int>(idx(i, j + 1));
                    const unsigned int e = static_cast<unsigned int>(idx(i + 1, j + 1));
                    indicesMalla.insert(indicesMalla.end(), {a, c, d, d, c, e});
                    for (unsigned int v : {a, c, d, e})
                        for (int k = 0; k < 3; ++k) {
                            const float q = verticesMalla[3 * v + k];
                            if (primero || q < b.min[k])
                                b.min[k] = q;
                            if (primero || q > b.max[k])
                                b.max[k] = q;
                        }
                    primero = false;
                }
            b.cuantos = indicesMalla.size() - b.primero;
            bloques.push_back(b);
        }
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
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, verticesMalla.data());
    glTexCoordPointer(2, GL_FLOAT, 0, texturasMalla.data());
    for (const Bloque& b : bloques)
        if (b.cuantos && vista.ve(b.min, b.max))
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.cuantos), GL_UNSIGNED_INT,
                           indicesMalla.data() + b.primero);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
