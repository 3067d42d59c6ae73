// Helpers of the game's tests: a scripted random source that is put back
// when the test ends, and a height field of one value with its pads placed
// by hand.
#pragma once

#include <initializer_list>
#include <vector>

#include "HeightField.h"
#include "Random.h"

class ScriptedRandom {
public:
    ScriptedRandom(std::initializer_list<int> values, int after = 0) : values_(values), after_(after) {
        setRandomScript([this] { return next_ < values_.size() ? values_[next_++] : after_; });
    }
    ~ScriptedRandom() { setRandomScript(nullptr); }
    size_t used() const { return next_; }

private:
    std::vector<int> values_;
    int after_;
    size_t next_ = 0;
};

// Every height `h`; pad 0 at (cx, cz), the other seven far off the grid.
inline void flatField(HeightField& f, float h, int cx, int cz) {
    for (float& v : f.heights)
        v = h;
    for (LandingPad& p : f.pads)
        p = {-1000, -1000};
    f.pads[0] = {cx, cz};
}
