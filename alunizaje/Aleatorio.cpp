/*
 * Draws each number from a replaceable source kept in a function-local static, and masks it to 15
 * bits either way.
 */
#include "Aleatorio.h"

#include <cstdlib>
#include <utility>

namespace {
std::function<int()>& fuente() {
    static std::function<int()> f;
    return f;
}
} // namespace

int aleatorio() {
    if (fuente())
        return fuente()() & 0x7FFF;
    return std::rand() & 0x7FFF; // the 15 bits the formulas expect
}

void fijarFuenteAleatoria(std::function<int()> f) { fuente() = std::move(f); }
