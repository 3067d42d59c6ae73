// The moon's surface: a grid of heights read from the game's height file
// ("Mapa/mapa_lunar.hmp"), placed in the world once, drawn every frame and
// asked whether a point touches the ground.
//
// Height file: little-endian int32 width (points along x) at offset 0,
// int32 length (points along z) at 4, 92 unused bytes, then one unsigned
// byte per point from offset 100, x-major (all z of x = 0 first).
#pragma once

#include <string>
#include <vector>

#include "Vector.h"

class Terreno {
public:
    explicit Terreno(const char* mapa);
    virtual ~Terreno() = default;

    // Reads a height file and builds the grids. False (after a message) when
    // the file is missing or malformed; the grids are then empty.
    bool cargarMapa(const char* archivo);
    // Reads a height file into the existing grids; refuses a file with more
    // points than the grids hold.
    bool resetearMapa(const char* archivo);
    bool cargado() const { return !altura.empty(); }

    void precalcularPosiciones(float x_ini, float y_max, float z_ini, float ancho, float largo);
    void setTextura(unsigned int t) { textura = t; }
    void dibujar(float y) const;                    // needs a GL context
    void dibujarPunto(float y, int i, int j) const; // needs a GL context

    // Contact test for a point in grid units; points outside the grid never
    // touch.
    bool colision(const Vector& P);
    float getAltura() const { return alturaM; }
    bool isPlano() const { return plano; }

    int getPuntosAncho() const { return puntos_ancho; }
    int getPuntosLargo() const { return puntos_largo; }
    float getAlturaPunto(int x, int z) const { return altura[idx(x, z)]; }
    float getPosicionX(int x, int z) const { return mapaPosicionX[idx(x, z)]; }
    float getPosicionZ(int x, int z) const { return mapaPosicionZ[idx(x, z)]; }
    float getTexturaX(int x, int z) const { return mapaTexturaX[idx(x, z)]; }
    float getTexturaZ(int x, int z) const { return mapaTexturaZ[idx(x, z)]; }

    // The surface as drawn, lifted by y: shared vertices (x, y, z), their
    // texture coordinates and the triangles' indices, in blocks of cells.
    void prepararMalla(float y) const;
    const std::vector<float>& getVerticesMalla() const { return verticesMalla; }
    const std::vector<float>& getNormalesMalla() const { return normalesMalla; }
    const std::vector<unsigned int>& getIndicesMalla() const { return indicesMalla; }

    // The largest grid the game accepts along each side, and in all.
    static const int MAX_LADO = 8192;
    static const long long MAX_PUNTOS = 16LL * 1024 * 1024;

private:
    size_t idx(int x, int z) const { return static_cast<size_t>(x) * static_cast<size_t>(puntos_largo) + z; }
    bool leer(const char* archivo, bool reservar);

    unsigned int textura = 0;
    // The surface as shared vertices and the index list of its triangles,
    // built on the first draw (for the lift it was built with), in square
    // blocks of cells with their bounding boxes; each frame sends the
    // stored values of the blocks in view.
    struct Bloque {
        size_t primero = 0, cuantos = 0; // range in indicesMalla
        float min[3] = {0, 0, 0}, max[3] = {0, 0, 0};
    };
    mutable std::vector<float> verticesMalla, normalesMalla, texturasMalla;
    mutable std::vector<unsigned int> indicesMalla;
    mutable std::vector<Bloque> bloques;
    mutable float mallaY = 0.0f;
    int puntos_ancho = 20;
    int puntos_largo = 20;
    std::vector<float> altura;
    float alturaM = 0.0f;
    std::vector<float> mapaPosicionX, mapaPosicionZ;
    std::vector<float> mapaTexturaX, mapaTexturaZ;
    bool plano = false;
};

// Over four heights: `maximo` gives the smallest and `minimo` the largest
// (the contact test uses them in these roles).
float maximo(float y1, float y2, float y3, float y4);
float minimo(float y1, float y2, float y3, float y4);
