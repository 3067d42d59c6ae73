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

#include "Malla.h"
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
    unsigned int getTextura() const { return textura; }
    // Every cell as two textured triangles in immediate mode, lifted by y,
    // with the normals of the mesh (needs a GL context).
    void dibujar(float y) const;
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
    // normals and texture coordinates and the triangles' indices, in square
    // blocks of `kLadoBloque` cells a side.
    void prepararMalla(float y) const;
    const std::vector<float>& getVerticesMalla() const { return malla_.vertices; }
    const std::vector<float>& getNormalesMalla() const { return malla_.normales; }
    const std::vector<unsigned int>& getIndicesMalla() const { return malla_.indices; }
    // The whole mesh, made for the lift y if it was made for another.
    const Malla& malla(float y) const;
    static const int kLadoBloque = 32;

    // The largest grid the game accepts along each side, and in all.
    static const int MAX_LADO = 8192;
    static const long long MAX_PUNTOS = 16LL * 1024 * 1024;

private:
    size_t idx(int x, int z) const { return static_cast<size_t>(x) * static_cast<size_t>(puntos_largo) + z; }
    bool leer(const char* archivo, bool reservar);

    unsigned int textura = 0;
    // The surface mesh, built on first use for the lift it was built with.
    mutable Malla malla_;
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
