#include "Cielo.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "Vista.h"

Cielo::Cielo(float radio, int rodajas, int pilas) {
    const double pi = 3.14159265358979323846;
    for (int i = 0; i <= pilas; ++i) {
        const double phi = pi * i / pilas; // from +z down to -z
        for (int j = 0; j <= rodajas; ++j) {
            const double theta = 2 * pi * j / rodajas;
            const double nx = std::sin(phi) * std::sin(theta), ny = std::sin(phi) * std::cos(theta),
                         nz = std::cos(phi);
            normales.insert(normales.end(), {float(nx), float(ny), float(nz)});
            vertices.insert(vertices.end(), {float(nx * radio), float(ny * radio), float(nz * radio)});
            texturas.insert(texturas.end(), {float(double(j) / rodajas), float(1.0 - double(i) / pilas)});
        }
    }
    const int lado = 10;
    auto punto = [&](int i, int j) { return static_cast<unsigned int>(i * (rodajas + 1) + j); };
    for (int bi = 0; bi < pilas; bi += lado)
        for (int bj = 0; bj < rodajas; bj += lado) {
            Bloque b;
            b.primero = indices.size();
            bool primero = true;
            for (int i = bi; i < std::min(bi + lado, pilas); ++i)
                for (int j = bj; j < std::min(bj + lado, rodajas); ++j) {
                    const unsigned int a = punto(i, j), c = punto(i + 1, j), d = punto(i, j + 1),
                                       e = punto(i + 1, j + 1);
                    // Counter-clockwise seen from outside, like a GLU sphere.
                    indices.insert(indices.end(), {a, e, c, a, d, e});
                    for (unsigned int v : {a, c, d, e})
                        for (int k = 0; k < 3; ++k) {
                            const float q = vertices[3 * v + k];
                            if (primero || q < b.min[k])
                                b.min[k] = q;
                            if (primero || q > b.max[k])
                                b.max[k] = q;
                        }
                    primero = false;
                }
            b.cuantos = indices.size() - b.primero;
            bloques.push_back(b);
        }
}

void Cielo::dibujar() const {
    const Vista vista;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    glNormalPointer(GL_FLOAT, 0, normales.data());
    glTexCoordPointer(2, GL_FLOAT, 0, texturas.data());
    for (const Bloque& b : bloques)
        if (b.cuantos && vista.ve(b.min, b.max))
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.cuantos), GL_UNSIGNED_INT, indices.data() + b.primero);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
