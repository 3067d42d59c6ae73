#define GL_GLEXT_PROTOTYPES 1
#include "TerrenoGL.h"

#include <GL/glext.h>

#include <algorithm>
#include <cstdint>

namespace {

// Blocks of 32 x 32 cells.
const int kBloque = 32;

// The six planes (a, b, c, d) of the view volume of projection * model-view.
void planosVista(float planos[6][4]) {
    GLfloat p[16], m[16], c[16];
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    for (int col = 0; col < 4; ++col)
        for (int fila = 0; fila < 4; ++fila) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += p[k * 4 + fila] * m[col * 4 + k];
            c[col * 4 + fila] = s;
        }
    // Row i of the clip matrix is (c[i], c[4 + i], c[8 + i], c[12 + i]).
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 4; ++k) {
            planos[i * 2][k] = c[k * 4 + 3] + c[k * 4 + i];
            planos[i * 2 + 1][k] = c[k * 4 + 3] - c[k * 4 + i];
        }
}

} // namespace

TerrenoGL::~TerrenoGL() {
    if (vertices_)
        glDeleteBuffers(1, &vertices_);
    if (indices_)
        glDeleteBuffers(1, &indices_);
}

void TerrenoGL::construir(const TerrenoImagen& img) {
    const MallaTerreno m = mallaTerreno(img);
    std::vector<float> datos;
    datos.reserve(m.posicion.size() + m.normal.size() + m.color.size() + m.textura.size());
    datos.insert(datos.end(), m.posicion.begin(), m.posicion.end());
    desdeNormal_ = datos.size() * sizeof(float);
    datos.insert(datos.end(), m.normal.begin(), m.normal.end());
    desdeColor_ = datos.size() * sizeof(float);
    datos.insert(datos.end(), m.color.begin(), m.color.end());
    desdeTextura_ = datos.size() * sizeof(float);
    datos.insert(datos.end(), m.textura.begin(), m.textura.end());

    // Quads in the order the cells are listed, column by column; blocks in
    // the same order, so neighbouring quads are drawn in the same order.
    std::vector<std::uint32_t> idx;
    idx.reserve(static_cast<size_t>(kCeldasTerreno) * kCeldasTerreno * 4);
    bloques_.clear();
    for (int c0 = 0; c0 < kCeldasTerreno; c0 += kBloque)
        for (int r0 = 0; r0 < kCeldasTerreno; r0 += kBloque) {
            Bloque b;
            b.desde = idx.size() * sizeof(std::uint32_t);
            const int c1 = std::min(c0 + kBloque, kCeldasTerreno), r1 = std::min(r0 + kBloque, kCeldasTerreno);
            float ymin = 1e9f, ymax = -1e9f;
            for (int c = c0; c < c1; ++c)
                for (int r = r0; r < r1; ++r) {
                    const std::uint32_t q[4] = {static_cast<std::uint32_t>(indiceVertice(c, r)),
                                                static_cast<std::uint32_t>(indiceVertice(c, r + 1)),
                                                static_cast<std::uint32_t>(indiceVertice(c + 1, r + 1)),
                                                static_cast<std::uint32_t>(indiceVertice(c + 1, r))};
                    for (std::uint32_t i : q) {
                        idx.push_back(i);
                        ymin = std::min(ymin, m.posicion[i * 3 + 1]);
                        ymax = std::max(ymax, m.posicion[i * 3 + 1]);
                    }
                }
            b.indices = static_cast<GLsizei>(idx.size() - b.desde / sizeof(std::uint32_t));
            b.min[0] = c0 / 20.0f;
            b.max[0] = c1 / 20.0f;
            b.min[1] = ymin;
            b.max[1] = ymax;
            b.min[2] = -r1 / 20.0f;
            b.max[2] = -r0 / 20.0f;
            bloques_.push_back(b);
        }

    if (!vertices_)
        glGenBuffers(1, &vertices_);
    if (!indices_)
        glGenBuffers(1, &indices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(datos.size() * sizeof(float)), datos.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void TerrenoGL::dibujar() const {
    float planos[6][4];
    planosVista(planos);
    auto visible = [&](const Bloque& b) {
        for (const auto& pl : planos) {
            // The box corner furthest along the plane's normal.
            const float x = pl[0] >= 0 ? b.max[0] : b.min[0];
            const float y = pl[1] >= 0 ? b.max[1] : b.min[1];
            const float z = pl[2] >= 0 ? b.max[2] : b.min[2];
            if (pl[0] * x + pl[1] * y + pl[2] * z + pl[3] < 0)
                return false;
        }
        return true;
    };

    // Flat shading: a quad takes the colour and normal of its last corner
    // (GL's rule for quads), which carries that quad's own values.
    glShadeModel(GL_FLAT);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glNormalPointer(GL_FLOAT, 0, reinterpret_cast<const void*>(desdeNormal_));
    glColorPointer(3, GL_FLOAT, 0, reinterpret_cast<const void*>(desdeColor_));
    glTexCoordPointer(2, GL_FLOAT, 0, reinterpret_cast<const void*>(desdeTextura_));
    for (const Bloque& b : bloques_)
        if (visible(b))
            glDrawElements(GL_QUADS, b.indices, GL_UNSIGNED_INT, reinterpret_cast<const void*>(b.desde));
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glShadeModel(GL_SMOOTH);
}
