#include "ViewVolume.h"

ViewVolume::ViewVolume(const std::array<float, 16>& p, const std::array<float, 16>& m)
{
    // Column-major: element (row i, column j) is at j * 4 + i.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += static_cast<double>(p[k * 4 + i]) * m[j * 4 + k];
            rows[i][j] = sum;
        }
    // The model-view is a rotation R and a translation t: the eye is -R^T t.
    const double tx = m[12], ty = m[13], tz = m[14];
    eye.set(-(m[0] * tx + m[1] * ty + m[2] * tz), -(m[4] * tx + m[5] * ty + m[6] * tz),
            -(m[8] * tx + m[9] * ty + m[10] * tz));
}

bool ViewVolume::outside(const Vector3d& low, const Vector3d& high, double margin) const
{
    // A point is inside a side plane when w + x >= 0 (left), w - x >= 0
    // (right) and so on; widened: (1 + margin) w +- x >= 0. Near: w + z >= 0.
    const double widen = 1.0 + margin;
    struct Plane {
        int row;
        double sign, w;
    };
    const Plane planes[] = {{0, 1, widen}, {0, -1, widen}, {1, 1, widen}, {1, -1, widen}, {2, 1, 1.0}};
    for (const Plane& plane : planes) {
        bool anyInside = false;
        for (int corner = 0; corner < 8 && !anyInside; ++corner) {
            const double x = corner & 1 ? high.x : low.x;
            const double y = corner & 2 ? high.y : low.y;
            const double z = corner & 4 ? high.z : low.z;
            const auto& r = rows[static_cast<size_t>(plane.row)];
            const double along = r[0] * x + r[1] * y + r[2] * z + r[3];
            const double w = rows[3][0] * x + rows[3][1] * y + rows[3][2] * z + rows[3][3];
            anyInside = plane.w * w + plane.sign * along >= 0;
        }
        if (!anyInside)
            return true;
    }
    return false;
}
