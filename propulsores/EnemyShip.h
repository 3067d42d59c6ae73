// The enemy: a craft that works its own thrusters to chase a target.
#pragma once

#include "Nave.h"

class EnemyShip : public Nave {
public:
    using Nave::Nave;

    // Switches the thrusters toward the target, then the craft's step.
    void process(float dt) override;

    void setTarget(const Nave* objetivo) { objetivo_ = objetivo; }
    void setAttack(bool ataque) { ataque_ = ataque; }
    void setMinDistance(float d) { distanciaMinima_ = d; }
    void setMaxSpeed(float v) { velocidadMaxima_ = v; }

    // The thruster choices alone (no step).
    void perseguir();

private:
    const Nave* objetivo_ = nullptr;
    bool ataque_ = false;
    float distanciaMinima_ = 0.0f;
    float velocidadMaxima_ = 0.0f;
};
