// The star sky: a textured sphere seen from inside, the module at its
// centre, as a mesh in blocks so only the part in view is drawn.
#pragma once

#include "Malla.h"

class Cielo {
public:
    // A sphere about the z axis with smooth outward normals, in blocks of
    // 10 x 10 quads; texture s runs round it, t from the -z pole (0) to the
    // +z pole (1). Each quad is two triangles, counter-clockwise seen from
    // outside, like a GLU sphere.
    Cielo(float radio, int rodajas, int pilas);
    const Malla& malla() const { return malla_; }

private:
    Malla malla_;
};
