// The star sky: a textured sphere seen from inside, drawn in blocks so only
// the part in view is sent. Needs a GL context.
#pragma once

#include <cstddef>
#include <vector>

class Cielo {
public:
    // A sphere about the z axis with smooth outward normals; texture s runs
    // round it, t from the -z pole (0) to the +z pole (1).
    Cielo(float radio, int rodajas, int pilas);
    void dibujar() const;

private:
    struct Bloque {
        std::size_t primero = 0, cuantos = 0;
        float min[3] = {0, 0, 0}, max[3] = {0, 0, 0};
    };
    std::vector<float> vertices, normales, texturas;
    std::vector<unsigned int> indices;
    std::vector<Bloque> bloques;
};
