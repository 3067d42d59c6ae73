/*
 * Turns clock readings into simulation steps, keeps the thrust handlers of held keys, and formats
 * the game's texts.
 */
#include "Paso.h"

#include <cstdio>

namespace vessel3d {

PlanPaso planificarPaso(std::uint32_t& timer, std::uint32_t now, bool paused)
{
    PlanPaso plan;
    if (paused) {
        // Time spent paused is dropped, so resuming causes no burst of steps.
        timer = now / kPasoMs * kPasoMs;
        return plan;
    }
    // With timer 32, now 40 sleeps 8 ms and runs one step, moving timer to 48; now 70 runs 38 / 16
    // = 2 steps, moving it to 64 and leaving 6 ms over.
    if (now < timer + kPasoMs) {
        plan.sleepMs = timer + kPasoMs - now;
        plan.steps = 1;
    } else {
        plan.steps = static_cast<int>((now - timer) / kPasoMs);
    }
    timer += static_cast<std::uint32_t>(plan.steps) * kPasoMs;
    return plan;
}

Handler handlerDeTecla(int key)
{
    switch (key) {
    case kSpace: return moverup;
    case kUp: return moverade;
    case kDown: return moveratr;
    case kRight: return moverder;
    case kLeft: return moverizq;
    default: return nullptr;
    }
}

void Handlers::press(int key)
{
    // The table is keyed by key, so a repeated press does not push twice.
    if (Handler h = handlerDeTecla(key))
        table[key] = h;
}

void Handlers::release(int key)
{
    table.erase(key);
}

void Handlers::run(shipdata& s) const
{
    for (const auto& kv : table)
        kv.second(s);
}

const char* mensajeFinal(int resultado)
{
    // The \xA1 escape ends at G only because G is no hex digit; a letter from A to F there would
    // be read into it.
    return resultado > 0 ? "FELICIDADES. \xA1GANASTE!" : "LO SIENTO. PERDISTE :(";
}

const char* const kPresioneEnter = "Presione Enter para continuar, Q para salir";

std::string dosDecimales(float v)
{
    char b[64];
    std::snprintf(b, sizeof b, "%.2f", static_cast<double>(v));
    return b;
}

std::string sinDecimales(float v)
{
    char b[64];
    std::snprintf(b, sizeof b, "%.0f", static_cast<double>(v));
    return b;
}

} // namespace vessel3d
