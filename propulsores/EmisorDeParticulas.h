// A thruster's exhaust: a fixed pool of particles born at the thruster
// while it fires, leaving against its direction with the craft's velocity.
#pragma once

#include <vector>

#include "CParticle.h"
#include "CVector.h"

class EmisorDeParticulas {
public:
    EmisorDeParticulas(int cantidad, float velocidad, float vidaMedia, float variacion);
    virtual ~EmisorDeParticulas() = default;

    void initParticles(unsigned textura, const char* archivo, float tam, float velRotacion, int color);
    void setOn(bool on);
    // One step: births within the step's budget, then the living particles.
    // Answers whether the emitter is still active.
    bool process(float dt, const CVector& punto, const CVector& direccion, const CVector& velocidad);
    // The living particles, all in one batch of camera-facing squares.
    void render() const;
    // The same particle by particle, each a square under its own turns of
    // the model-view matrix: the full-detail drawing the batch is checked
    // against.
    void renderDetallado() const;

    CVector GetRotation(bool aleatorio) const;
    CVector GetVelocity(bool aleatorio) const;
    float getParticlesLifeSpan(bool aleatorio) const;
    void setParticlesTexture(unsigned textura, const char* archivo);
    void setParticleSize(float tam);
    void setParticlesLifeSpan(float vida);

    const CVector& getPosicion() const { return posicion_; }
    float getVelocidad() const { return velocidad_; }
    bool activo() const { return activo_; }
    bool pedido() const { return pedido_; }
    int tasaNacimiento() const { return tasa_; }
    const std::vector<CParticle>& particulas() const { return particulas_; }
    std::vector<CParticle>& particulas() { return particulas_; }

private:
    // A vector turned about a random axis by a random angle.
    CVector girarAlAzar(CVector v) const;

    CVector posicion_, direccion_, velocidadNave_;
    bool activo_ = false;
    bool pedido_ = false;
    std::vector<CParticle> particulas_;
    int tasa_;          // births per second: count / life span
    float velocidad_;   // launch speed
    float vidaMedia_;   // seconds
    float variacion_;
    unsigned textura_ = 0;
};

// value - delta (0 when value < delta) or value + delta (max when fewer
// than delta are left below max).
int getMinMaxRand(int valor, int delta, int maximo, bool inferior);

// Births per second of a pool: count / life span, truncated; a life span
// of 0 or less gives no births (there is no span to spread them over).
int tasaDeNacimiento(int cantidad, float vidaMedia);
