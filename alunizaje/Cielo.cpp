/*
 * Builds the sphere in two passes: first a grid of (pilas + 1) x (rodajas + 1) vertices, row by
 * row from the +z pole, then the triangles that index it, gathered in square patches. The patches
 * become the blocks that a drawing can skip one by one.
 */
#include "Cielo.h"

#include <algorithm>
#include <cmath>

Cielo::Cielo(float radio, int rodajas, int pilas) {
    const double pi = 3.14159265358979323846;
    for (int i = 0; i <= pilas; ++i) {
        const double phi = pi * i / pilas; // from +z down to -z
        // The last column repeats the first one's positions but has s = 1 instead of 0, so the
        // texture closes without running backwards across the seam.
        for (int j = 0; j <= rodajas; ++j) {
            const double theta = 2 * pi * j / rodajas;
            const double nx = std::sin(phi) * std::sin(theta), ny = std::sin(phi) * std::cos(theta),
                         nz = std::cos(phi);
            malla_.normales.insert(malla_.normales.end(), {float(nx), float(ny), float(nz)});
            malla_.vertices.insert(malla_.vertices.end(), {float(nx * radio), float(ny * radio), float(nz * radio)});
            malla_.texturas.insert(malla_.texturas.end(), {float(double(j) / rodajas), float(1.0 - double(i) / pilas)});
        }
    }
    const int lado = 10;
    auto punto = [&](int i, int j) { return static_cast<unsigned int>(i * (rodajas + 1) + j); };
    for (int bi = 0; bi < pilas; bi += lado)
        for (int bj = 0; bj < rodajas; bj += lado) {
            BloqueMalla b;
            // Set before any triangle is added: agregarTriangulo knows the block's first corner by
            // it.
            b.primero = malla_.indices.size();
            for (int i = bi; i < std::min(bi + lado, pilas); ++i)
                for (int j = bj; j < std::min(bj + lado, rodajas); ++j) {
                    const unsigned int a = punto(i, j), c = punto(i + 1, j), d = punto(i, j + 1),
                                       e = punto(i + 1, j + 1);
                    agregarTriangulo(malla_, b, a, e, c);
                    agregarTriangulo(malla_, b, a, d, e);
                }
            malla_.bloques.push_back(b);
        }
}
