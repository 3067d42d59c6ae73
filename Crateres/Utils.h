// Random values and spawn points.
#pragma once

#include <memory>

#include "Point.h"

class Land;

namespace Utils {

// Uniform in [i, f). The C library's rand() is scaled by RAND_MAX + 1, so the
// range holds whatever width rand() has.
float randomNumber(float i, float f);

// A spawn point: x uniform in [p.x - n, p.x + n), y = h, z uniform in
// [p.z - n, p.z + n).
Point getPointOnLandNearPosition(float h, float n, const Point* p);

// A point at height h uniform over the land's extent.
Point getPointOnLand(float h, const Land* land);

} // namespace Utils
