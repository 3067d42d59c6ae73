// The homing missile: flies straight at its target; when it falls behind
// often enough it is moved to a random place.
#pragma once

#include <functional>

#include "Objeto.h"

class Enemigo : public Objeto {
public:
    Enemigo(const char* modelo, float altura);

    void resetearEnemigo(float altura);
    void tick() override;
    void reubicar();
    void set_objetivo(const Vector& o) { objetivo = o; }
    void noDibujar() { nodibujar = true; }
    bool isNotDibujar() const { return nodibujar; }

    // The flame's particles for this frame (see Modulo::renovarLlama).
    int renovarLlama(const std::function<void(const Particula&)>& dibujarViva) override;

    int getReu() const { return reu; }
    // Test access.
    void setPosicion(const Vector& p) { posicion = p; }
    void setReu(int r) { reu = r; }

private:
    int reu;
    bool nodibujar;
    Vector objetivo;
};
