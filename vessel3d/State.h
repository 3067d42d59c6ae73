// The world of one round: terrain, craft and homing bombs, its step and
// its end test.
#pragma once

#include <vector>

#include "GameLevel.h"
#include "missile.h"
#include "shipdata.h"

namespace vessel3d {

class State {
public:
    // A round on generated terrain (bmp null) or on the heightmap.
    State(const Settings& s, const BlueChannel* bmp);

    // One 16 ms step: every bomb in order, then the craft.
    void nextframe();
    // 0 the round goes on, 1 won, -1 lost. A bomb hit loses first; then a
    // ground cell under the craft's disc above its lowest point is contact:
    // slow on flat ground wins, anything else loses.
    int end();

    GameLevel level;
    shipdata ship;
    std::vector<missile> missiles;
    bool aterrizo = false;
};

} // namespace vessel3d
