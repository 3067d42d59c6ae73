// The plateau map: a square of heights built from thousands of spiky
// bumps and twelve flattened round plateaus (the only landable ground).
#pragma once

#include <cstdio>
#include <vector>

#include "Utils.h"

class Mapa {
public:
    explicit Mapa(int size);

    int getSize() const { return size; }
    // Height of cell [x][y]: x is the column along world x, y the row
    // along world -z. Both must lie in 0..size-1.
    float getZ(int x, int y) const { return elevaciones[index(x, y)]; }
    void setZ(int x, int y, float z) { elevaciones[index(x, y)] = z; }

    // Adds bumps (size * 40 for difficulty 1, * 90 for 2, * 110 for 3) and
    // twelve plateaus onto the heights already there.
    void generateMap(int dificultad);
    // Writes the title line and one line per cell, x outer, y inner, then
    // flushes the file so the dump survives a killed game. False when the
    // file is null or a write fails.
    bool guardarMapaArchivo(std::FILE* arch) const;
    // Counts the calls of generateMap (so a drawn copy knows it is stale).
    int getGeneracion() const { return generacion; }

    // The two steps of generateMap, over the square round the centre
    // clipped to the map (a centre may lie on or past the edge). A cell is
    // within radio when the float root of dx^2 + dy^2 is below it.
    // Adds altura * 2.2 / dist to the cells within radio of the centre
    // (altura * 2.2 at the centre itself).
    void agregarBache(int xrand, int yrand, double altura, int radio);
    // Sets the cells within radio of the centre to their mean height.
    void aplanarMeseta(int xrand, int yrand, int radio);

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(x) * size + y; }

    std::vector<float> elevaciones;
    int size;
    Utils utils;
    int generacion = 0;
};
