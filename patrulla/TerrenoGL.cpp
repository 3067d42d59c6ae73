// Keeps the levels of a TerrenoLOD in vertex and index buffers and draws the terrain from them
// with fixed-function GL. construir uploads the meshes and has to run before the rest, with a GL
// context current; actualizar later rewrites just the vertex ranges the LOD reports as changed.
// dibujar reads the current matrices, picks a level per block, gathers index ranges into batches
// and issues them level by level. The uploads and the draws share one buffer layout, so the offset
// helpers below serve both. The define has to precede the GL headers for glext.h to declare the
// buffer functions.
#define GL_GLEXT_PROTOTYPES 1
#include "TerrenoGL.h"

#include <GL/glext.h>

#include <algorithm>
#include <utility>

namespace {

// Byte offsets of the attribute sections of a level's vertex buffer:
// positions, normals, colours, then texture coordinates.
size_t desdeNormal(size_t n) { return n * 3 * sizeof(float); }
// Six floats per vertex come first, three of position and three of normal. With n = 1000, normals
// start at byte 12000, colours at 24000 and texture coordinates at 36000.
size_t desdeColor(size_t n) { return n * 6 * sizeof(float); }
size_t desdeTextura(size_t n) { return n * 9 * sizeof(float); }

// While a buffer is bound, GL takes its pointer arguments as byte offsets into that buffer.
const void* desplazado(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// The view of the current GL matrices and viewport.
VistaTerreno vistaActual(bool lineas, bool niebla) {
    VistaTerreno vista;
    GLfloat p[16], m[16];
    GLint vp[4];
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    glGetIntegerv(GL_VIEWPORT, vp);
    // Projection times modelview, column-major as GL stores them: element (fila, col) sits at col
    // * 4 + fila. foco is not filled here; dibujar sets it before choosing levels.
    for (int col = 0; col < 4; ++col)
        for (int fila = 0; fila < 4; ++fila) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += p[k * 4 + fila] * m[col * 4 + k];
            vista.clip[static_cast<size_t>(col * 4 + fila)] = s;
            vista.modelo[static_cast<size_t>(col * 4 + fila)] = m[col * 4 + fila];
        }
    // p[5] is cot(fovy / 2).
    vista.focal = static_cast<float>(vp[3]) / 2.0f * p[5];
    vista.lineas = lineas;
    vista.niebla = niebla;
    return vista;
}

} // namespace

// Needs the GL context still current if construir has run. Ids stay 0 until then, so an object
// never built makes no GL call.
TerrenoGL::~TerrenoGL() {
    for (Buffers& b : gl_)
        for (GLuint* id : {&b.vertices, &b.patrones, &b.faldas})
            if (*id)
                glDeleteBuffers(1, id);
}

void TerrenoGL::construir(const TerrenoImagen& img) {
    TerrenoLOD lod;
    lod.construir(img);
    construir(std::move(lod));
}

// May be called again: existing ids are kept and glBufferData replaces their storage.
void TerrenoGL::construir(TerrenoLOD lod) {
    lod_ = std::move(lod);
    for (int k = 0; k < kNiveles; ++k) {
        const NivelLOD& n = lod_.niveles[static_cast<size_t>(k)];
        Buffers& b = gl_[static_cast<size_t>(k)];
        // Two texture floats per vertex, so this counts the whole mesh: grid, level 0's padding
        // column and skirts. The section offsets depend on it, so it is set before subir runs.
        b.cuantos = n.malla.textura.size() / 2;
        for (GLuint* id : {&b.vertices, &b.patrones, &b.faldas})
            if (!*id)
                glGenBuffers(1, id);
        glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
        // Reserves 11 floats per vertex (3 + 3 + 3 + 2) without data; subir then fills the four
        // sections.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.cuantos * 11 * sizeof(float)), nullptr,
                     GL_STATIC_DRAW);
        subir(k, 0, static_cast<int>(b.cuantos));
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.patrones);
        // Pattern indices are 16-bit because they count from a block's first vertex, which the
        // draw adds back. The skirt indices below are absolute, hence 32-bit.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(n.patrones.size() * sizeof(std::uint16_t)),
                     n.patrones.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.faldas);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(n.indicesFalda.size() * sizeof(std::uint32_t)), n.indicesFalda.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
}

// A crater changes vertex values but not how they are joined, so the index buffers stay as
// construir left them.
void TerrenoGL::actualizar(const TerrenoImagen& img, const RegionBytes& region) {
    const auto cambios = lod_.actualizar(img, region.c0, region.c1, region.r0, region.r1);
    for (int k = 0; k < kNiveles; ++k) {
        const Cambio& c = cambios[static_cast<size_t>(k)];
        glBindBuffer(GL_ARRAY_BUFFER, gl_[static_cast<size_t>(k)].vertices);
        // Grid and skirt vertices lie apart in the buffer, so they go up as two ranges; subir
        // skips an empty one.
        subir(k, c.desde, c.hasta);
        subir(k, c.faldaDesde, c.faldaHasta);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Vertices [desde, hasta) of level k into its bound vertex buffer.
void TerrenoGL::subir(int k, int desde, int hasta) {
    if (desde >= hasta)
        return;
    const MallaTerreno& m = lod_.niveles[static_cast<size_t>(k)].malla;
    // The offsets need the whole buffer's count, not the range's. With n = 1000 and the range [10,
    // 12), positions go to byte 120, normals to 12120 and colours to 24120, 24 bytes apiece, and
    // texture coordinates to 36080, 16 bytes.
    const size_t n = gl_[static_cast<size_t>(k)].cuantos;
    const size_t a = static_cast<size_t>(desde), cuantos = static_cast<size_t>(hasta - desde);
    const size_t f = sizeof(float);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(a * 3 * f), static_cast<GLsizeiptr>(cuantos * 3 * f),
                    &m.posicion[a * 3]);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(desdeNormal(n) + a * 3 * f),
                    static_cast<GLsizeiptr>(cuantos * 3 * f), &m.normal[a * 3]);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(desdeColor(n) + a * 3 * f),
                    static_cast<GLsizeiptr>(cuantos * 3 * f), &m.color[a * 3]);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(desdeTextura(n) + a * 2 * f),
                    static_cast<GLsizeiptr>(cuantos * 2 * f), &m.textura[a * 2]);
}

// Binds level k's buffers and points the arrays at them; normals and
// colours are read `desplazamiento` vertices further on.
void TerrenoGL::apuntar(int k, int desplazamiento) const {
    const Buffers& b = gl_[static_cast<size_t>(k)];
    const size_t d = static_cast<size_t>(desplazamiento) * 3 * sizeof(float);
    // The gl*Pointer calls capture the buffer bound at that moment, so this bind has to come
    // first.
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glNormalPointer(GL_FLOAT, 0, desplazado(desdeNormal(b.cuantos) + d));
    glColorPointer(3, GL_FLOAT, 0, desplazado(desdeColor(b.cuantos) + d));
    glTexCoordPointer(2, GL_FLOAT, 0, desplazado(desdeTextura(b.cuantos)));
}

// The three lists run in parallel, one entry per range. The start becomes a byte offset: index 600
// is byte 1200.
void TerrenoGL::Lote::poner(const Rango& r, int b) {
    cuantos.push_back(static_cast<GLsizei>(r.cuantos));
    desde.push_back(desplazado(r.desde * sizeof(std::uint16_t)));
    base.push_back(b);
}

void TerrenoGL::Lote::dibujar(GLenum modo) const {
    if (!cuantos.empty())
        glMultiDrawElementsBaseVertex(modo, cuantos.data(), GL_UNSIGNED_SHORT, desde.data(),
                                      static_cast<GLsizei>(cuantos.size()), base.data());
}

// Ranges are never split, so a part closes on the one that reaches the limit. With a limit of
// 80000 and ranges of 30000, the third closes a part of 90000; the last range sends whatever
// remains.
void TerrenoGL::Lote::dibujarEnPartes(GLenum modo, size_t indicesPorParte) const {
    size_t desdeParte = 0, indices = 0;
    for (size_t i = 0; i < cuantos.size(); ++i) {
        indices += static_cast<size_t>(cuantos[i]);
        const bool ultima = i + 1 == cuantos.size();
        if (indices < indicesPorParte && !ultima)
            continue;
        const GLsizei n = static_cast<GLsizei>(i + 1 - desdeParte);
        glMultiDrawElementsBaseVertex(modo, &cuantos[desdeParte], GL_UNSIGNED_SHORT, &desde[desdeParte], n,
                                      &base[desdeParte]);
        glFlush();
        desdeParte = i + 1;
        indices = 0;
    }
}

// Skirts of the bound level, from its skirt index buffer; ranges that
// follow each other in the list go in one piece.
void TerrenoGL::dibujarFaldas(const std::vector<const Rango*>& rangos) const {
    std::vector<GLsizei> cuantos;
    std::vector<const void*> desde;
    std::uint32_t fin = 0;
    for (const Rango* r : rangos) {
        // The empty check matters because fin starts at 0, as a first range may. Ranges 0 to 192
        // and 192 to 384 become one draw of 384 indices; one starting at 576 opens another.
        if (!cuantos.empty() && fin == r->desde) {
            cuantos.back() += static_cast<GLsizei>(r->cuantos);
        } else {
            cuantos.push_back(static_cast<GLsizei>(r->cuantos));
            desde.push_back(desplazado(r->desde * sizeof(std::uint32_t)));
        }
        fin = r->desde + r->cuantos;
    }
    if (!cuantos.empty())
        glMultiDrawElements(GL_TRIANGLES, cuantos.data(), GL_UNSIGNED_INT, desde.data(),
                            static_cast<GLsizei>(cuantos.size()));
}

void TerrenoGL::dibujar(bool lineas, bool niebla, const float foco[3]) {
    VistaTerreno vista = vistaActual(lineas, niebla);
    std::copy(foco, foco + 3, vista.foco);
    niveles_ = elegirNiveles(lod_.bloques, vista);

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // Blocks at a level are filled even when the caller chose lines; the grid's edges are drawn as
    // GL_LINES, which the polygon mode doesn't affect.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    std::array<Lote, kNiveles> celdas;
    // These point into lod_, which must not change before the skirts are drawn.
    std::array<std::vector<const Rango*>, kNiveles> faldas;
    Lote aristas;
    aristas_ = 0;
    for (size_t bi = 0; bi < niveles_.size(); ++bi) {
        const std::int8_t k = niveles_[bi];
        if (k == kLineas) {
            // Edges may be joined into longer ones, by a separate amount in each grid direction;
            // the pair selects one of the block's prepared edge patterns.
            const int u = indiceUniones(elegirUniones(lod_.bloques[bi], vista));
            const Rango& r = lod_.niveles[0].aristas[bi][static_cast<size_t>(u)];
            aristas.poner(r, lod_.niveles[0].base[bi]);
            aristas_ += r.cuantos / 2;
        }
        if (k < 0)
            continue;
        const NivelLOD& n = lod_.niveles[static_cast<size_t>(k)];
        celdas[static_cast<size_t>(k)].poner(n.celdas[bi], n.base[bi]);
        // A wall under each side met by a filled block of another level.
        const int bc = static_cast<int>(bi) / kBloquesLado, br = static_cast<int>(bi) % kBloquesLado;
        // This order has to match the order of sides in faldas[bi].
        const int vecinos[4][2] = {{bc - 1, br}, {bc + 1, br}, {bc, br - 1}, {bc, br + 1}};
        for (int lado = 0; lado < 4; ++lado) {
            const int vc = vecinos[lado][0], vr = vecinos[lado][1];
            if (vc < 0 || vc >= kBloquesLado || vr < 0 || vr >= kBloquesLado)
                continue;
            const std::int8_t kv = niveles_[static_cast<size_t>(vc * kBloquesLado + vr)];
            // Both blocks of such a pair add their own wall, as each sees the other's level
            // differ. A neighbour drawn as lines or not at all gets none.
            if (kv >= 0 && kv != k)
                faldas[static_cast<size_t>(k)].push_back(&n.faldas[bi][static_cast<size_t>(lado)]);
        }
    }

    for (int k = 0; k < kNiveles; ++k) {
        const size_t kk = static_cast<size_t>(k);
        // A level without cells has no skirts either, but level 0 must still run when it has just
        // edges.
        if (celdas[kk].cuantos.empty() && (k > 0 || aristas.cuantos.empty()))
            continue;
        // The full mesh's quads keep their flat colour (their last
        // corner's); coarser levels shade between their vertices' means.
        glShadeModel(k == 0 ? GL_FLAT : GL_SMOOTH);
        apuntar(k, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl_[kk].patrones);
        celdas[kk].dibujar(k == 0 ? GL_QUADS : GL_TRIANGLES);
        if (k == 0 && !aristas.cuantos.empty()) {
            // An edge takes the colour of its first vertex, which reads
            // quad (c, r)'s values one column on.
            glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
            apuntar(0, kDesplazamientoLineas);
            // The limit counts indices, two to an edge.
            aristas.dibujarEnPartes(GL_LINES, 2 * aristasPorEnvio_);
            // Back to GL's default, on which the flat quads rely for their colour.
            glProvokingVertex(GL_LAST_VERTEX_CONVENTION);
            // The skirts need their own normals and colours, so the shift has to be undone before
            // they are drawn.
            apuntar(0, 0);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl_[kk].faldas);
        dibujarFaldas(faldas[kk]);
    }
    glShadeModel(GL_SMOOTH);

    // Restored from the argument, not from GL's state, so `lineas` has to agree with the caller's
    // mode.
    glPolygonMode(GL_FRONT_AND_BACK, lineas ? GL_LINE : GL_FILL);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    // Left bound, these would make later client-memory pointers count as buffer offsets.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// Uses just the clip matrix of the view, so both flags are irrelevant. It needs no skirts, since
// all blocks are at level 0 and share their border vertices, and it leaves the results of the last
// dibujar untouched.
void TerrenoGL::dibujarCompleto() const {
    const VistaTerreno vista = vistaActual(false, false);
    const std::vector<bool> dentro = bloquesEnVista(lod_.bloques, vista.clip);
    const NivelLOD& n0 = lod_.niveles[0];
    Lote celdas;
    for (size_t bi = 0; bi < dentro.size(); ++bi)
        if (dentro[bi])
            celdas.poner(n0.celdas[bi], n0.base[bi]);

    glShadeModel(GL_FLAT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    apuntar(0, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl_[0].patrones);
    celdas.dibujar(GL_QUADS);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glShadeModel(GL_SMOOTH);
}
