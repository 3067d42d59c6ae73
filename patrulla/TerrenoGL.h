// The terrain on the graphics card: every level of detail of TerrenoLOD in
// buffer objects, built once at start-up and refreshed where a crater
// changes the ground; drawn block by block at the level each block needs.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <vector>

#include "TerrenoLOD.h"

// Mesa's software renderer rasterizes what a glFlush sends on its own
// threads while this one goes on setting up what follows, so the grid's
// lines go in parts of about this many edges: the setting up of one part
// and the rasterizing of the one before overlap. The picture is the same
// as from one draw; only when the work is done changes.
const size_t kAristasPorEnvio = 40000;

class TerrenoGL {
public:
    TerrenoGL() = default;
    ~TerrenoGL();
    TerrenoGL(const TerrenoGL&) = delete;
    TerrenoGL& operator=(const TerrenoGL&) = delete;

    // Takes the meshes of the current image.
    void construir(const TerrenoImagen& img);
    // The same from levels already built (TerrenoLOD needs no GL, so they
    // can be built on another thread while this one loads the rest).
    void construir(TerrenoLOD lod);
    // After a crater: refreshes what the changed bytes reach.
    void actualizar(const TerrenoImagen& img, const RegionBytes& region);

    // The terrain with the current matrices, texture and lights: each block
    // inside the view (and, with fog, short of where the fog covers all) at
    // its level; `lineas` is the polygon mode the caller chose, which this
    // leaves in force; `foco` is where the craft's spot light stands.
    void dibujar(bool lineas, bool niebla, const float foco[3]);
    // Every quad of the full mesh inside the view in the polygon mode in
    // force: the picture the levels of detail keep.
    void dibujarCompleto() const;

    // How many edges dibujar sends at a time (kAristasPorEnvio).
    void enviarCada(size_t aristas) { aristasPorEnvio_ = aristas; }

    // How each block was drawn by the last dibujar (kNoDibujar, kLineas or
    // a level).
    const std::vector<std::int8_t>& ultimosNiveles() const { return niveles_; }
    // How many edges the last dibujar drew as lines.
    size_t ultimasAristas() const { return aristas_; }
    const TerrenoLOD& lod() const { return lod_; }

private:
    struct Buffers {
        GLuint vertices = 0, patrones = 0, faldas = 0;
        size_t cuantos = 0; // vertices
    };
    // A draw of ranges of a level's patterns, each from its block's base.
    struct Lote {
        std::vector<GLsizei> cuantos;
        std::vector<const void*> desde;
        std::vector<GLint> base;
        void poner(const Rango& r, int b);
        void dibujar(GLenum modo) const;
        // The same in parts of about `indicesPorParte` indices, each sent
        // on with a glFlush (see kAristasPorEnvio).
        void dibujarEnPartes(GLenum modo, size_t indicesPorParte) const;
    };
    void subir(int k, int desde, int hasta);
    void apuntar(int k, int desplazamiento) const;
    void dibujarFaldas(const std::vector<const Rango*>& rangos) const;

    TerrenoLOD lod_;
    std::array<Buffers, kNiveles> gl_;
    std::vector<std::int8_t> niveles_;
    size_t aristas_ = 0;
    size_t aristasPorEnvio_ = kAristasPorEnvio;
};
