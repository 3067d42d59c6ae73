// The millisecond tick counter every moving object measures its time with.
// Tests set their own clock.
#pragma once

#include <cstdint>
#include <functional>

namespace reloj {
std::uint32_t ahora();
// Replaces the clock (an empty function restores the real one).
void fijar(std::function<std::uint32_t()> fuente);
} // namespace reloj
