// The ground: the height grid from the BMP, one textured and lit tile of
// it in a display list, and nine copies of the tile around the camera.
#pragma once

#include <string>

#include "MapaBMP.h"
#include "Vector.h"

class Superficie {
public:
    Superficie() = default;
    ~Superficie();
    Superficie(const Superficie&) = delete;
    Superficie& operator=(const Superficie&) = delete;

    // Builds the grid (once per run), the texture and the tile's list.
    // Returns 0, or the exit code after printing why: 1 for a heightmap
    // that cannot be read, -1 for a texture that cannot.
    int cargar(const std::string& rutaBMP, const std::string& rutaPNG);
    // The nine tiles around the camera at c.
    void dibujar(const Vector& c);

private:
    unsigned listaMalla = 0;
    unsigned listaMosaico = 0;
    Vector ultimoCentro{-1000, -1000, -1000};
    unsigned textura = 0;
    Superficie_ptr imagen;
};
