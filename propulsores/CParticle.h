// One billboard of exhaust: born at its emitter, flies, falls and fades.
#pragma once

#include <string>

#include "CVector.h"

class EmisorDeParticulas;

class CParticle {
public:
    CParticle();

    // Sets the particle up (it starts dead). False for a life or size of 0
    // or less, or when the named texture file cannot be loaded.
    bool init(const CVector& punto, const CVector& velocidad, float vida, float tam, unsigned textura,
              float velRotacion, int color, bool on, const char* archivo, EmisorDeParticulas* padre);
    bool setTexture(unsigned textura, const char* archivo);
    // One step of dt seconds; answers true when the particle was born in it.
    bool process(float dt);
    void render() const;

    bool vivo() const { return restante > 0.0f; }

    EmisorDeParticulas* padre;
    CVector posicion;
    CVector velocidad;  // units per second
    CVector aCamara;    // camera position - position
    int color;          // ARGB
    float tam;          // side of the billboard
    float vida;         // life given at the last birth, seconds
    float restante;     // seconds left; alive above 0
    float velRotacion;  // degrees per second added to the texture's rotation
    bool on;            // born again when it dies
    unsigned textura;
};
