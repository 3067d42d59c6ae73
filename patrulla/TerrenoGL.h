// The terrain on the graphics card: its shared vertices and quads in
// buffer objects, built once at start-up and again after each crater, and
// drawn block by block, leaving out the blocks outside the view.
#pragma once

#include <GL/gl.h>

#include <vector>

#include "Terreno.h"

class TerrenoGL {
public:
    TerrenoGL() = default;
    ~TerrenoGL();
    TerrenoGL(const TerrenoGL&) = delete;
    TerrenoGL& operator=(const TerrenoGL&) = delete;

    // Takes the mesh of the current image (and refills nothing else).
    void construir(const TerrenoImagen& img);
    // Draws the 799 x 799 quads with the current matrices and state; each
    // quad in one flat colour and normal, as its own quad would be.
    void dibujar() const;

private:
    struct Bloque {
        GLsizei indices = 0;
        size_t desde = 0; // byte offset into the index buffer
        float min[3], max[3];
    };
    GLuint vertices_ = 0, indices_ = 0;
    size_t desdeNormal_ = 0, desdeColor_ = 0, desdeTextura_ = 0;
    std::vector<Bloque> bloques_;
};
