// A mesh ready to be drawn by blocks: positions (x, y, z), unit normals,
// texture coordinates (s, t), the triangles' corner indices, and the blocks
// of triangles with their bounding boxes, so a drawing can leave out the
// blocks that lie out of view and draw the others nearest first.
#pragma once

#include <cstddef>
#include <vector>

struct BloqueMalla {
    std::size_t primero = 0, cuantos = 0; // range in `indices`
    unsigned int menor = 0, mayor = 0;    // smallest and largest vertex the range uses
    float min[3] = {0, 0, 0}, max[3] = {0, 0, 0};
};

struct Malla {
    std::vector<float> vertices, normales, texturas;
    std::vector<unsigned int> indices;
    std::vector<BloqueMalla> bloques;

    std::size_t numVertices() const { return vertices.size() / 3; }
};

// Appends one triangle to the block being built (whose `primero` is where
// its indices start) and grows the block's box and vertex range.
void agregarTriangulo(Malla& m, BloqueMalla& b, unsigned int a, unsigned int c, unsigned int d);

// The same triangles, block by block, with each block's vertices copied
// next to each other in the order the block first uses them: a block then
// reads one short run of vertices instead of rows spread over the whole
// grid. Vertices shared by two blocks are copied into each.
Malla compactarBloques(const Malla& m);
