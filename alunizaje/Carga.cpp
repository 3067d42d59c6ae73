#include "Carga.h"

#include <utility>

void Carga::agregar(std::function<void()> paso) { pasos_.push_back(std::move(paso)); }

bool Carga::paso() {
    if (pasos_.empty())
        return false;
    // Taken off the list before it runs, so a step may add further steps.
    std::function<void()> siguiente = std::move(pasos_.front());
    pasos_.pop_front();
    siguiente();
    return true;
}

void Carga::completar() {
    while (paso()) {
    }
}
