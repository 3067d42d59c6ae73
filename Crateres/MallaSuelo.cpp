/*
 * Turns the land's height grid and cell normals into flat vertex, normal and index arrays, and
 * picks which parts of the index list to draw for a view. The quads are stored block by block, so
 * each block is one unbroken stretch of the index list with its own bounding box, and visibles
 * keeps or drops it by testing that box with cajaFuera. Until construir has run on a land with
 * cells to draw, visibles returns an empty list.
 */
#include "MallaSuelo.h"

#include <algorithm>

#include "Land.h"

void MallaSuelo::construir(const Land& land)
{
    // The GL buffers no longer match once the arrays are rebuilt; clearing the flag makes
    // Land::show fill them again.
    enBuffers = false;
    posiciones.clear();
    normales.clear();
    indices.clear();
    bloques.clear();
    const auto& alturas = land.getAlturas();
    const auto& cellNormals = land.getNormals();
    // Grid points with a normal; every corner of a drawn cell is one.
    const int ni = std::max(land.getWidth() - 1, 0), nj = std::max(land.getHeight() - 1, 0);
    // Fewer than two points along a side leave no cell to draw. The arrays stay empty, and
    // Land::show then draws nothing.
    if (alturas.empty() || cellNormals.empty() || ni < 2 || nj < 2)
        return;
    const float size = land.getSquareDistance();
    posiciones.reserve(static_cast<size_t>(ni) * nj * 3);
    normales.reserve(static_cast<size_t>(ni) * nj * 3);
    for (int i = 0; i < ni; ++i)
        for (int j = 0; j < nj; ++j) {
            posiciones.insert(posiciones.end(), {i * size, alturas[i][j], j * size});
            const Point& n = cellNormals[i][j];
            normales.insert(normales.end(), {-n.getX(), -n.getY(), -n.getZ()});
        }
    // Points were appended with j running fastest: with nj = 9, point (2, 3) is vertex 2 * 9 + 3 =
    // 21.
    auto vertice = [nj](int i, int j) { return static_cast<std::uint32_t>(i * nj + j); };
    // Cells i < ni - 1, j < nj - 1 (that is width - 2 and height - 2).
    const int ci = ni - 1, cj = nj - 1;
    // With ci = 20 the blocks start at 0, 8 and 16, and the last one covers only cells 16 to 19.
    for (int bi = 0; bi < ci; bi += LADO_BLOQUE)
        for (int bj = 0; bj < cj; bj += LADO_BLOQUE) {
            Bloque b;
            b.primero = static_cast<std::uint32_t>(indices.size());
            const int fi = std::min(bi + LADO_BLOQUE, ci), fj = std::min(bj + LADO_BLOQUE, cj);
            float bajo = alturas[bi][bj], alto = bajo;
            for (int i = bi; i < fi; ++i)
                for (int j = bj; j < fj; ++j)
                    indices.insert(indices.end(),
                                   {vertice(i, j), vertice(i + 1, j), vertice(i + 1, j + 1), vertice(i, j + 1)});
            // The bounds are inclusive because the last cells, at fi - 1 and fj - 1, have corners
            // at fi and fj. Without those heights the box could be too small and a visible block
            // dropped.
            for (int i = bi; i <= fi; ++i)
                for (int j = bj; j <= fj; ++j) {
                    bajo = std::min(bajo, alturas[i][j]);
                    alto = std::max(alto, alturas[i][j]);
                }
            b.cuantos = static_cast<std::uint32_t>(indices.size()) - b.primero;
            b.minimo[0] = bi * size, b.minimo[1] = bajo, b.minimo[2] = bj * size;
            b.maximo[0] = fi * size, b.maximo[1] = alto, b.maximo[2] = fj * size;
            bloques.push_back(b);
        }
}

bool cajaFuera(const float m[16], const float minimo[3], const float maximo[3])
{
    // For each plane, a bit per corner that lies beyond it.
    unsigned fuera[6] = {0, 0, 0, 0, 0, 0};
    // Bits 0, 1 and 2 of k choose the low or high x, y and z: k = 5 is high x, low y, high z.
    for (int k = 0; k < 8; ++k) {
        const float x = (k & 1) ? maximo[0] : minimo[0];
        const float y = (k & 2) ? maximo[1] : minimo[1];
        const float z = (k & 4) ? maximo[2] : minimo[2];
        float c[4];
        for (int r = 0; r < 4; ++r)
            c[r] = m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r];
        // -w <= x, y, z <= w inside.
        for (int e = 0; e < 3; ++e) {
            // Each comparison adds 0 or 1, so an entry reaches 8 only when every corner lies
            // beyond that plane.
            fuera[2 * e] += c[e] < -c[3];
            fuera[2 * e + 1] += c[e] > c[3];
        }
    }
    return std::any_of(std::begin(fuera), std::end(fuera), [](unsigned n) { return n == 8; });
}

void MallaSuelo::visibles(const float clip[16], std::vector<std::uint32_t>& tramos) const
{
    tramos.clear();
    // Two visible blocks of 256 indices starting at 0 and 256 give the single pair (0, 512), which
    // saves a draw call; a dropped block between two visible ones starts a new pair.
    for (const Bloque& b : bloques) {
        if (b.cuantos == 0 || cajaFuera(clip, b.minimo, b.maximo))
            continue;
        // Blocks that follow each other in the list make one run.
        if (!tramos.empty() && tramos[tramos.size() - 2] + tramos.back() == b.primero)
            tramos.back() += b.cuantos;
        else
            tramos.insert(tramos.end(), {b.primero, b.cuantos});
    }
}
