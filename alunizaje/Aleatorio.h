// The game's random numbers, 0 ... 32767, from the C library generator
// unless a test puts in its own source.
#pragma once

#include <functional>

int aleatorio();
// Replaces the source (an empty function restores the C library's).
void fijarFuenteAleatoria(std::function<int()> fuente);
