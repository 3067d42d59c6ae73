// The ground as vertex arrays for drawing, in blocks that the view can skip.
#pragma once

#include <cstdint>
#include <vector>

class Land;

class MallaSuelo {
public:
    // Cells along each side of a block.
    static constexpr int LADO_BLOQUE = 8;

    struct Bloque {
        std::uint32_t primero = 0, cuantos = 0; // its part of the index list
        float minimo[3] = {0, 0, 0}, maximo[3] = {0, 0, 0}; // its box, land coordinates
    };

    // The arrays of the land as it stands: one vertex per grid point (i, j)
    // with i < width - 1 and j < height - 1, at (i × size, h(i, j), j × size)
    // in the land's own coordinates, with the negated normal of the cell that
    // starts there; the quads of the cells i < width - 2, j < height - 2,
    // corners (i, j), (i + 1, j), (i + 1, j + 1), (i, j + 1), block by block.
    // The land drawn this way is the land drawn quad by quad.
    void construir(const Land& land);
    // Built from the land at this count of changes.
    bool alDia(unsigned cambios) const { return hecha && cambios == cambiosVistos; }
    void marcar(unsigned cambios)
    {
        hecha = true;
        cambiosVistos = cambios;
    }

    // GL buffer names of the arrays (0: none yet) and whether they hold the
    // arrays as built; the drawing code makes and fills them. They belong
    // to the GL context, which frees them with itself.
    unsigned bufferVertices = 0, bufferIndices = 0;
    bool enBuffers = false;

    const std::vector<float>& getPosiciones() const { return posiciones; }
    const std::vector<float>& getNormales() const { return normales; }
    const std::vector<std::uint32_t>& getIndices() const { return indices; }
    const std::vector<Bloque>& getBloques() const { return bloques; }

    // The runs of the index list, as (first, count) pairs, of the blocks that
    // may show through the column-major clip matrix `clip` (projection ×
    // model-view, taking land coordinates to clip space). A block is left
    // out only when all eight corners of its box lie beyond one and the same
    // clip plane, so nothing of it could reach the screen: the picture is
    // the same as with every block drawn.
    void visibles(const float clip[16], std::vector<std::uint32_t>& tramos) const;

private:
    std::vector<float> posiciones, normales;
    std::vector<std::uint32_t> indices;
    std::vector<Bloque> bloques;
    bool hecha = false;
    unsigned cambiosVistos = 0;
};

// True when the box cannot reach the screen through the clip matrix: its
// eight corners all lie beyond one of the six clip planes.
bool cajaFuera(const float clip[16], const float minimo[3], const float maximo[3]);
