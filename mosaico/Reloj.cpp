/*
 * Reads milliseconds from one replaceable function held in a static, or from the platform when it
 * is empty.
 */
#include "Reloj.h"

#include "platform.h"

namespace reloj {
namespace {
std::function<std::uint32_t()>& fuente()
{
    static std::function<std::uint32_t()> f;
    return f;
}
} // namespace

std::uint32_t ahora() { return fuente() ? fuente()() : platform::ticksMs(); }
void fijar(std::function<std::uint32_t()> f) { fuente() = std::move(f); }
} // namespace reloj
