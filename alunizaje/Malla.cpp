/*
 * Builds meshes block by block and repacks them for drawing. agregarTriangulo appends indices and
 * keeps the block's box and vertex range in step; compactarBloques then renumbers the vertices so
 * that each block has its own consecutive run.
 */
#include "Malla.h"

#include <algorithm>
#include <limits>

// The corners must already be in m.vertices, and one block must be finished before the next
// starts, because its indices form a single range.
void agregarTriangulo(Malla& m, BloqueMalla& b, unsigned int a, unsigned int c, unsigned int d) {
    for (unsigned int v : {a, c, d}) {
        const float* p = &m.vertices[3 * v];
        if (m.indices.size() == b.primero) { // the block's first corner
            b.menor = b.mayor = v;
            for (int k = 0; k < 3; ++k)
                b.min[k] = b.max[k] = p[k];
        } else {
            b.menor = std::min(b.menor, v);
            b.mayor = std::max(b.mayor, v);
            for (int k = 0; k < 3; ++k) {
                b.min[k] = std::min(b.min[k], p[k]);
                b.max[k] = std::max(b.max[k], p[k]);
            }
        }
        m.indices.push_back(v);
    }
    b.cuantos += 3;
}

Malla compactarBloques(const Malla& m) {
    Malla r;
    r.indices.reserve(m.indices.size());
    const unsigned int nada = std::numeric_limits<unsigned int>::max();
    std::vector<unsigned int> nuevo(m.numVertices(), nada);
    std::vector<unsigned int> usados;
    for (const BloqueMalla& b : m.bloques) {
        BloqueMalla n = b;
        n.primero = r.indices.size();
        n.menor = static_cast<unsigned int>(r.numVertices());
        for (std::size_t i = b.primero; i < b.primero + b.cuantos; ++i) {
            const unsigned int v = m.indices[i];
            // Indices 0, 202, 201, 0, 1, 202 in the first block become 0, 1, 2, 0, 3, 1: a vertex
            // is copied at its first use and reused afterwards.
            if (nuevo[v] == nada) {
                nuevo[v] = static_cast<unsigned int>(r.numVertices());
                usados.push_back(v);
                r.vertices.insert(r.vertices.end(), &m.vertices[3 * v], &m.vertices[3 * v] + 3);
                if (!m.normales.empty())
                    r.normales.insert(r.normales.end(), &m.normales[3 * v], &m.normales[3 * v] + 3);
                if (!m.texturas.empty())
                    r.texturas.insert(r.texturas.end(), &m.texturas[2 * v], &m.texturas[2 * v] + 2);
            }
            r.indices.push_back(nuevo[v]);
        }
        n.mayor = r.numVertices() > n.menor ? static_cast<unsigned int>(r.numVertices() - 1) : n.menor;
        // Clears just the entries this block touched, so the next block makes its own copies
        // without refilling the whole table.
        for (unsigned int v : usados)
            nuevo[v] = nada;
        usados.clear();
        r.bloques.push_back(n);
    }
    return r;
}
