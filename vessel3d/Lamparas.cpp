/*
 * Decides whether a lamp's cone can touch a box, using the sphere round the box, so a near miss
 * may still count as reached.
 */
#include "Lamparas.h"

#include <algorithm>
#include <cmath>

namespace vessel3d {

bool lamparaAlcanza(const Lampara& l, const float lo[3], const float hi[3])
{
    const double pi = 3.14159265358979323846;
    double v[3], radius2 = 0, dist2 = 0, dirLen2 = 0, dot = 0;
    for (int k = 0; k < 3; ++k) {
        const double half = (static_cast<double>(hi[k]) - lo[k]) / 2;
        v[k] = (static_cast<double>(lo[k]) + half) - l.pos[k];
        radius2 += half * half;
        dist2 += v[k] * v[k];
        dirLen2 += static_cast<double>(l.dir[k]) * l.dir[k];
        dot += v[k] * l.dir[k];
    }
    // A lamp inside the sphere always reaches it; leaving here also keeps the divisions and asin
    // below in range.
    if (dist2 <= radius2 || dirLen2 == 0)
        return true;
    const double dist = std::sqrt(dist2);
    const double toCentre = std::acos(std::clamp(dot / (dist * std::sqrt(dirLen2)), -1.0, 1.0));
    const double sphere = std::asin(std::sqrt(radius2) / dist);
    // Cone angle plus one degree of margin, widened by the sphere's apparent radius.
    return toCentre <= (kCorteLampara + 1.0) * pi / 180 + sphere;
}

} // namespace vessel3d
