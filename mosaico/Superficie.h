// The ground: the height grid from the BMP, one textured and lit tile of
// it in display lists (one a block), and nine copies of the tile around the
// camera, of which only the blocks the view can show are drawn, nearest
// first. The picture is the one of the nine whole tiles, pixel for pixel:
// a block is left out only when it lies wholly outside the view volume
// (whose far plane is where the fog is complete), and the fog is turned
// off only for blocks wholly nearer than where it starts.
#pragma once

#include <string>
#include <vector>

#include "Camara.h"
#include "MallaTerreno.h"
#include "MapaBMP.h"
#include "Vector.h"

class Superficie {
public:
    // With todoElDetalle the nine tiles are drawn whole, each from one list
    // of the tile, seen or not: the reference the end-to-end test compares
    // the usual picture with.
    explicit Superficie(bool todoElDetalle = false) : todo(todoElDetalle) {}
    ~Superficie();
    Superficie(const Superficie&) = delete;
    Superficie& operator=(const Superficie&) = delete;

    // Builds the grid (once per run), the texture and the tile's lists.
    // Returns 0, or the exit code after printing why: 1 for a heightmap
    // that cannot be read, -1 for a texture that cannot.
    int cargar(const std::string& rutaBMP, const std::string& rutaPNG);
    // The nine tiles around the camera of view m (its eye), as far as the
    // view volume reaches.
    void dibujar(const Mirada& m, double aspecto);

private:
    bool todo;
    unsigned listaEstado = 0; // material, texture and face culling of the ground
    unsigned listasBloques = 0; // the first of kBloquesPorLado^2 lists
    unsigned listaTile = 0;     // the whole tile, with todoElDetalle
    std::vector<Bloque> bloques;
    Vector ultimoCentro{-1000, -1000, -1000};
    long long tileX = 0, tileZ = 0;
    unsigned textura = 0;
    Superficie_ptr imagen;
    // The normal and texture values of a tile's last point, (99, 100): the
    // current ones after the ground is drawn, whichever block came last, for
    // the bodies and the display drawn after it without their own.
    Vector normalFinal;
    float sFinal = 0.0f, tFinal = 0.0f;
};
