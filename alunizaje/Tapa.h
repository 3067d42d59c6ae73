// Where the ground hides the star sky: the sky is drawn after the ground
// and every one of its pixels below the ground's edge fails the depth test,
// yet costs nearly as much as a drawn one in software rendering. A part of
// the sky can be left out when the ground surely covers it.
//
// The rule: the ground is a height field over a rectangle, nowhere lower
// than its lowest point. A ray from an eye above the ground that comes down
// to that lowest height over the rectangle has crossed the ground on the
// way, so whatever lies further along it is hidden. A part of the sky whose
// corners all lie below the lowest height, and whose corners' rays all come
// down to it over the rectangle, is hidden as a whole (the rays through a
// convex part come down inside the hull of its corners' rays).
#pragma once

#include "Vector.h"

class Terreno;

class Tapa {
public:
    // The ground as drawn: the terrain's heights lifted by `desnivel`.
    Tapa(const Terreno& terreno, float desnivel);

    // True when the eye is over the ground, at least 1 unit inside its
    // edge and `kHolgura` above every point within 1 unit around it: then a
    // ray's first crossing with the ground is far enough from the eye not
    // to be cut away by the near plane (0.1).
    bool ojoSobreSuelo(const Vector& ojo) const;
    // True when the ground hides everything inside the hull of the points
    // from an eye for which ojoSobreSuelo holds.
    bool oculta(const Vector& ojo, const Vector* puntos, int n) const;

    static constexpr float kHolgura = 0.2f;

private:
    const Terreno& terreno_;
    float desnivel_;
    float yMin_ = 0, xMin_ = 0, xMax_ = 0, zMin_ = 0, zMax_ = 0;
    bool vacio_ = true;
};
