#include "EnemyShip.h"

void EnemyShip::perseguir()
{
    if (!ataque_ || !objetivo_)
        return;
    const CVector objetivo = objetivo_->getPosition();
    if ((objetivo - posicion_).magnitude() < distanciaMinima_)
        return;
    const float vmax = velocidadMaxima_;

    // Along x: speed up toward the target until the top speed, then brake.
    if (objetivo.x > posicion_.x) {
        const bool acelera = velocidad_.x < vmax;
        setLeftThrust(acelera);
        setRightThrust(!acelera);
    } else if (objetivo.x < posicion_.x) {
        const bool acelera = -velocidad_.x < vmax;
        setRightThrust(acelera);
        setLeftThrust(!acelera);
    } else {
        setLeftThrust(false);
        setRightThrust(false);
    }

    // Along z, the same with the back (+z) and front (-z) thrusters.
    if (objetivo.z > posicion_.z) {
        const bool acelera = velocidad_.z < vmax;
        setBackThrust(acelera);
        setFrontThrust(!acelera);
    } else if (objetivo.z < posicion_.z) {
        const bool acelera = -velocidad_.z < vmax;
        setFrontThrust(acelera);
        setBackThrust(!acelera);
    } else {
        setFrontThrust(false);
        setBackThrust(false);
    }

    // Upward only: the main thruster while below the target and slow.
    setMainThrust(objetivo.y > posicion_.y && velocidad_.y < vmax);
}

void EnemyShip::process(float dt)
{
    perseguir();
    Nave::process(dt);
}
