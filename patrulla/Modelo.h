// Reading the 3DS models: the triangles to draw and the sample points the
// ground test carries into the world.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Tipos.h"

struct TrianguloModelo {
    Vertex v[3];
    Vertex normal;   // unit normal of (V2 - V1) x (V3 - V1)
    float color[3];  // the material's ambient colour (black when it has none)
};

struct ModeloDatos {
    bool ok = false;
    std::string error;                  // why the file could not be read
    std::vector<TrianguloModelo> triangulos;
    std::vector<Vertex> muestras;       // appended to the object's sample list
    std::string salida;                 // what the loader prints on standard output
};

// Every even-numbered face (counting all faces of all meshes from 0) is a
// sample candidate; its centroid is kept when its model y is at most -20
// for a craft or -1 for the meteor. A craft prints every candidate's
// centroid, then "prom = %f" (twice the candidates' y sum over the kept
// count, 0 with none kept) and "vertice size is =  %d\n".
// Faces with fewer than three corners are counted but neither drawn nor
// sampled.
ModeloDatos leerModelo(const std::string& ruta, bool esNave);
// The same from bytes in memory holding a 3DS file.
ModeloDatos leerModeloMemoria(const void* datos, std::size_t tam, bool esNave);
