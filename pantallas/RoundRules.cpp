/*
 * Works out contact planes, displayed altitude and score from the values passed in, keeping no
 * state between calls. Both terrain functions shift world x and z by the same grid origins, and
 * both leave out points on or beyond the grid's edge.
 */
#include "RoundRules.h"

#include <cmath>

namespace {
// Beyond this the craft is far outside any grid; no vertex can be near it.
constexpr float kFarAway = 1.0e7f;
}

void fillTerrainContacts(ContactSet& set, const MoonTerrain& terrain, const Vec3& craft)
{
    set.clear();
    const float X = craft.x, Z = craft.z;
    // The negated test refuses NaN too; the casts to int below need a finite value in range.
    if (!(std::fabs(X) < kFarAway && std::fabs(Z) < kFarAway))
        return;
    const int w = terrain.width(), l = terrain.length();
    // Craft x 10.5 visits world x 5 to 15, as the cast drops the fraction of 5.5.
    for (int x = static_cast<int>(X - 5.0f); static_cast<float>(x) < X + 5.0f; ++x) {
        for (int z = static_cast<int>(Z - 5.0f); static_cast<float>(z) < Z + 5.0f; ++z) {
            const long long i = static_cast<long long>(gridColumnOrigin(terrain)) + x;
            const long long j = static_cast<long long>(gridRowOrigin(terrain)) + z;
            if (!(0 < i && i < w && 0 < j && j < l))
                continue;
            ContactPlane plane;
            plane.point = Vec3(static_cast<float>(x),
                               static_cast<float>(static_cast<int>(terrain.height(static_cast<int>(i), static_cast<int>(j)))),
                               static_cast<float>(z));
            plane.normal = terrain.normal(static_cast<int>(i), static_cast<int>(j));
            plane.extent = kTerrainPlaneExtent;
            set.add(plane);
        }
    }
}

float altitudeAbove(const MoonTerrain& terrain, const Vec3& craft)
{
    const float gx = static_cast<float>(gridColumnOrigin(terrain)) + craft.x;
    const float gz = static_cast<float>(gridRowOrigin(terrain)) + craft.z;
    if (!(0.0f < gx && gx < static_cast<float>(terrain.width()) && 0.0f < gz &&
          gz < static_cast<float>(terrain.length())))
        return 0.0f;
    const float ground = terrain.height(static_cast<int>(std::floor(gx)), static_cast<int>(std::floor(gz)));
    // A craft 12.7 above the ground shows 120, not 127.
    return static_cast<float>(static_cast<int>(craft.y - ground) * 10);
}

int nextScore(int score, float q, int hits, int state)
{
    // The fraction is lost on each call: score 100 with q 0.001 stays 100.
    score = static_cast<int>(static_cast<float>(score) + q * 500.0f);
    score -= 10 * hits;
    if (state == 1)
        score += 1000;
    else if (state == -1)
        score -= 1000;
    // Clamped last, so a crash at 300 gives 0, not -700.
    return score < 0 ? 0 : score;
}
