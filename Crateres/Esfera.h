// The vertices of a sphere about the z axis as gluSphere lays them out, to
// be drawn without a matrix of its own: drawn in the order fan round +z,
// fan round -z, quad strips, they give gluSphere's triangles.
#pragma once

#include <vector>

class Esfera {
public:
    struct Vertice {
        float p[3]; // position
        float n[3]; // outward unit normal
    };

    // `cortes` slices round the z axis and `pisos` stacks from +z to -z
    // (both at least 2).
    Esfera(float radio, int cortes, int pisos);

    // The fan round +z: the pole, then the first ring from the last slice
    // back to slice 0.
    const std::vector<Vertice>& getAbanicoNorte() const { return norte; }
    // The fan round -z: the pole, then the last ring from slice 0 on.
    const std::vector<Vertice>& getAbanicoSur() const { return sur; }
    // One quad strip per stack between two rings, from +z down: for each
    // slice a vertex of the lower ring, then one of the upper ring.
    const std::vector<std::vector<Vertice>>& getTiras() const { return tiras; }

private:
    std::vector<Vertice> norte, sur;
    std::vector<std::vector<Vertice>> tiras;
};
