/*
 * Routes each draw through the script when one is set, otherwise through rand(); the
 * function-local static exists from its first use.
 */
#include "Random.h"

#include <cstdlib>
#include <utility>

namespace {
std::function<int()>& script() {
    static std::function<int()> s;
    return s;
}
} // namespace

int gameRand() {
    if (script())
        return script()();
    return std::rand();
}

void gameSrand(unsigned seed) {
    if (!script())
        std::srand(seed);
}

void setRandomScript(std::function<int()> s) { script() = std::move(s); }
