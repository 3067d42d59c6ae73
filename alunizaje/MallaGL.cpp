// Uploads a mesh once into two static buffers, one for vertex data and one for indices, and then
// draws it by blocks. Each drawing first picks the blocks in view, sorts them if asked, and sends
// each with its own call. The blocks' boxes and ranges stay in ordinary memory for that choice.
// The prototypes macro must come before the GL headers, or the buffer functions are not declared.
#define GL_GLEXT_PROTOTYPES 1
#include "MallaGL.h"

#include <GL/glext.h>

#include <algorithm>

#include "Vista.h"

MallaGL::MallaGL(const Malla& m) : bloques_(m.bloques) {
    normales_ = !m.normales.empty();
    texturas_ = !m.texturas.empty();
    const std::size_t bv = m.vertices.size() * sizeof(float), bn = m.normales.size() * sizeof(float),
                      bt = m.texturas.size() * sizeof(float);
    // Positions, normals and texture coordinates lie one after another in the buffer. With 100
    // vertices and all three present, normals start at byte 1200 and texture coordinates at 2400.
    desdeNormales_ = bv;
    desdeTexturas_ = bv + bn;
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Reserves the full size without data; the parts are then copied in separately, each at its
    // offset.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bv + bn + bt), nullptr, GL_STATIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bv), m.vertices.data());
    if (normales_)
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(desdeNormales_), static_cast<GLsizeiptr>(bn),
                        m.normales.data());
    if (texturas_)
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(desdeTexturas_), static_cast<GLsizeiptr>(bt),
                        m.texturas.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glGenBuffers(1, &bufferIndices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, bufferIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(unsigned int)),
                 m.indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    orden_.reserve(bloques_.size());
}

MallaGL::~MallaGL() {
    glDeleteBuffers(1, &buffer_);
    glDeleteBuffers(1, &bufferIndices_);
}

namespace {
// While a buffer is bound, GL reads the pointer argument as a byte offset into it, so the number
// is passed in pointer form.
const GLvoid* desplazamiento(std::size_t bytes) { return reinterpret_cast<const GLvoid*>(bytes); }
} // namespace

std::size_t MallaGL::dibujar(bool cercanosPrimero, const std::function<bool(const BloqueMalla&)>& omitir) const {
    const Vista vista;
    // orden_ is scratch space kept between calls to save allocations, so two drawings of the same
    // mesh must not overlap.
    orden_.clear();
    const float* ojo = vista.ojo();
    for (std::size_t k = 0; k < bloques_.size(); ++k) {
        const BloqueMalla& b = bloques_[k];
        // The order matters for cost: omitir is asked only about blocks that have triangles and
        // are in view.
        if (!b.cuantos || !vista.ve(b.min, b.max) || (omitir && omitir(b)))
            continue;
        // Squared distance from the eye to the box's centre; the root is not needed for ordering.
        // A box from 0 to 10 on each axis with the eye at (5, 5, -3) gives 64.
        float d = 0;
        for (int i = 0; i < 3; ++i) {
            const float c = 0.5f * (b.min[i] + b.max[i]) - ojo[i];
            d += c * c;
        }
        orden_.emplace_back(d, k);
    }
    if (cercanosPrimero)
        std::sort(orden_.begin(), orden_.end());

    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, bufferIndices_);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, desplazamiento(0));
    if (normales_) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, desplazamiento(desdeNormales_));
    }
    if (texturas_) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, desplazamiento(desdeTexturas_));
    }
    std::size_t triangulos = 0;
    for (const auto& o : orden_) {
        const BloqueMalla& b = bloques_[o.second];
        triangulos += b.cuantos / 3;
        // menor and mayor must enclose every index of the block, as GL leaves the result undefined
        // otherwise.
        glDrawRangeElements(GL_TRIANGLES, b.menor, b.mayor, static_cast<GLsizei>(b.cuantos), GL_UNSIGNED_INT,
                            desplazamiento(b.primero * sizeof(unsigned int)));
    }
    // Arrays and buffers are released so that later drawing does not take its own pointers for
    // offsets into these buffers.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return triangulos;
}

void dibujarInmediato(const Malla& m) {
    const bool normales = !m.normales.empty(), texturas = !m.texturas.empty();
    glBegin(GL_TRIANGLES);
    // Normal and texture coordinates go before the position, because glVertex emits the vertex
    // with the values current at that moment.
    for (unsigned int v : m.indices) {
        if (normales)
            glNormal3fv(&m.normales[3 * v]);
        if (texturas)
            glTexCoord2fv(&m.texturas[2 * v]);
        glVertex3fv(&m.vertices[3 * v]);
    }
    glEnd();
}
