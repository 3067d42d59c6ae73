// A grid of m x n floats that wraps round in both directions: element
// (i, j) for any whole i and j is vs[mod(i, m) + mod(j, n) * m].
#pragma once

#include <vector>

#include "util.h"

namespace vessel3d {

class matrix {
public:
    matrix(unsigned m_, unsigned n_) : m(m_), n(n_), vs(static_cast<size_t>(m_) * n_, 0.0f) {}

    float& operator()(int i, int j) { return vs[at(i, j)]; }
    float operator()(int i, int j) const { return vs[at(i, j)]; }

    unsigned m, n;
    std::vector<float> vs;

private:
    size_t at(int i, int j) const
    {
        return static_cast<size_t>(mod(i, static_cast<int>(m))) +
               static_cast<size_t>(mod(j, static_cast<int>(n))) * m;
    }
};

} // namespace vessel3d
