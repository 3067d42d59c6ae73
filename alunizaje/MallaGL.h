// A mesh (Malla) in GL buffers, drawn block by block: the blocks out of
// view are left out and, where asked, the others are drawn nearest first,
// so the depth test turns away what they hide before it is textured. Needs
// a GL context from construction to destruction.
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "Malla.h"

class MallaGL {
public:
    explicit MallaGL(const Malla& m);
    ~MallaGL();
    MallaGL(const MallaGL&) = delete;
    MallaGL& operator=(const MallaGL&) = delete;

    // Draws with the current matrices and state (normals and texture
    // coordinates as the mesh has them), leaving out the blocks for which
    // `omitir` (if given) is true. Returns the number of triangles drawn.
    std::size_t dibujar(bool cercanosPrimero,
                        const std::function<bool(const BloqueMalla&)>& omitir = nullptr) const;

private:
    GLuint buffer_ = 0, bufferIndices_ = 0;
    std::size_t desdeNormales_ = 0, desdeTexturas_ = 0;
    bool normales_ = false, texturas_ = false;
    std::vector<BloqueMalla> bloques_;
    mutable std::vector<std::pair<float, std::size_t>> orden_;
};

// Every triangle of the mesh in immediate mode: the plain way to draw it.
void dibujarInmediato(const Malla& m);
