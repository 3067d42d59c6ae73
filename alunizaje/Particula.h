// One exhaust or explosion sprite, in its owner's model frame.
#pragma once

#include "Vector.h"

class Particula {
public:
    Particula();
    Particula(const Vector& pos_ini, const Vector& vel_ini);
    virtual ~Particula() = default;

    void set_textura(unsigned int t) { textura = t; }
    int vida_restante() const { return vida; }

    void reiniciar(); // a new exhaust particle
    void caos();      // a new explosion particle
    void tick();
    void dibujar() const; // needs a GL context

    const Vector& getPos() const { return pos; }
    const Vector& getVelocidad() const { return velocidad; }
    float getAngulo() const { return angulo; }

private:
    int vida;
    float angulo = 0.0f;
    Vector pos;
    Vector velocidad;
    unsigned int textura = 0;
};
