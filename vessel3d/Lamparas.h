// The craft's four lamps, lights 1 to 4: spot lights of 15 degrees at the
// craft's centre. Ground that no lamp's cone reaches is lit by light 0
// alone, so it is drawn with the lamps switched off (a lamp that reaches no
// corner of a cell adds nothing to it).
#pragma once

namespace vessel3d {

// Half the opening of a lamp's cone, in degrees (GL's spot cut-off).
const float kCorteLampara = 15.0f;

struct Lampara {
    float pos[3]; // where it stands
    float dir[3]; // where it points (any length but 0)
};

// Whether any point of the box [lo, hi] may lie inside the lamp's cone. It
// errs on the side of yes: the box is taken as its bounding sphere, and
// the cone one degree wider.
bool lamparaAlcanza(const Lampara& l, const float lo[3], const float hi[3]);

} // namespace vessel3d
