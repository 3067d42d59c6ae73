// What the game loads after its first screen is up: steps run in order, one
// at a time while the player gives no input, so the menu comes up without
// waiting for pictures and buffers it does not show yet.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>

class Carga {
public:
    void agregar(std::function<void()> paso);
    // Runs the next step; false when none was left.
    bool paso();
    // Runs every step left.
    void completar();
    std::size_t pendientes() const { return pasos_.size(); }

private:
    std::deque<std::function<void()>> pasos_;
};
