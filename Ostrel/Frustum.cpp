/*
 * Turns GL's two matrices into six planes, then tests boxes and balls against one plane after
 * another, stopping at the first that leaves the shape wholly outside. The planes are not
 * normalised: the box test needs just the sign, while the ball test scales its radius.
 */
#include "Frustum.h"

#include <cmath>

Frustum frustumOf(const float p[16], const float mv[16]) {
    // clip = P * MV, column-major: m[col * 4 + row].
    double m[16];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            double s = 0;
            for (int k = 0; k < 4; ++k)
                s += static_cast<double>(p[k * 4 + r]) * mv[c * 4 + k];
            m[c * 4 + r] = s;
        }
    auto row = [&](int r, int c) { return m[c * 4 + r]; };
    Frustum f;
    for (int i = 0; i < 3; ++i)
        for (int sign = 0; sign < 2; ++sign) {
            double* plane = f.planes[i * 2 + sign];
            // Inside, -w <= x <= w in clip space, and likewise for y and z: w + x >= 0 is row 3
            // plus row i, w - x >= 0 is row 3 minus it.
            for (int c = 0; c < 4; ++c)
                plane[c] = row(3, c) + (sign ? -row(i, c) : row(i, c));
        }
    return f;
}

bool boxVisible(const Frustum& f, const float min[3], const float max[3]) {
    for (const auto& pl : f.planes) {
        // The box corner farthest along the plane's normal.
        double x = pl[0] >= 0 ? max[0] : min[0];
        double y = pl[1] >= 0 ? max[1] : min[1];
        double z = pl[2] >= 0 ? max[2] : min[2];
        if (pl[0] * x + pl[1] * y + pl[2] * z + pl[3] < 0)
            return false;
    }
    return true;
}

bool ballVisible(const Frustum& f, double x, double y, double z, double radius) {
    for (const auto& pl : f.planes) {
        const double length = std::sqrt(pl[0] * pl[0] + pl[1] * pl[1] + pl[2] * pl[2]);
        if (pl[0] * x + pl[1] * y + pl[2] * z + pl[3] < -radius * length)
            return false;
    }
    return true;
}
