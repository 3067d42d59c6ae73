/*
 * Builds a round's terrain, craft and bombs, advances them one step at a time, and decides whether
 * the round is over.
 */
#include "State.h"

#include <cmath>

namespace vessel3d {

State::State(const Settings& s, const BlueChannel* bmp)
    : level(s.sizex, s.sizey, s.visibility, bmp), ship(s)
{
    missiles.reserve(static_cast<size_t>(s.qenemy));
    for (int k = 0; k < s.qenemy; ++k)
        missiles.emplace_back(level.x, level.y);
}

void State::nextframe()
{
    // The bombs are given the craft's position from before this step's move.
    for (missile& m : missiles)
        m.nextframe(ship, level.x, level.y);
    ship.nextframe(level.x, level.y);
}

int State::end()
{
    for (const missile& m : missiles)
        if (m.hit(ship, level.x, level.y))
            return -1;
    const float contact = ship.position.z - ship.size.height;
    const float R = ship.size.radius;
    const int cx = static_cast<int>(ship.position.x);
    const int cy = static_cast<int>(ship.position.y);
    const int c = static_cast<int>(std::ceil(R));
    for (int i = -c; i < c; ++i) {
        // Half the disc's chord at column i is sqrt(R * R - i * i). For R = 2, column -2 gives q =
        // 0 and is skipped; column -1 gives 1.73, rounded up to 2, so j runs from -2 to 1.
        float q = R * R - static_cast<float>(i) * i;
        if (q <= 0.0f)
            continue;
        int u = static_cast<int>(std::ceil(std::sqrt(q)));
        for (int j = -u; j < u; ++j)
            if (level.map(cx + i, cy + j) > contact) {
                // Set on any ground contact, crashes included, but not on a bomb hit. The first
                // cell found in contact settles the result.
                aterrizo = true;
                return ship.speedbelowthreshold() ? level.planar(cx + i, cy + j, R) : -1;
            }
    }
    return 0;
}

} // namespace vessel3d
