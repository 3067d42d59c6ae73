// The player's craft: pitched and rolled with the arrows, pushed along its
// up by the space key while it has fuel, pulled down by the moon, and
// tested against the ground at its centre and four probes.
#pragma once

#include <array>
#include <cstdint>

#include "Vector.h"

class CamaraNave;

// Moon gravity, scaled by 15: 24.75 units/s^2 down.
const float kGravedad = 1.65f * 15.0f;
// Full thrust along the up vector: 1.5 times gravity.
const float kEmpuje = 1.65f * 15.0f * 1.5f;
const float kCombustibleInicial = 1000.0f;
// Fuel burnt per millisecond of thrust (times the time factor).
const float kConsumo = 0.05f;
// Degrees turned per millisecond a turn key is held (times the time factor).
const float kGiroPorMs = 0.1f;

class NaveJugador {
public:
    NaveJugador(const Vector& posicion, const Vector& direccion, const Vector& up, CamaraNave* camara);

    // One step, given the fighter's position (see the rules in the .cpp).
    void actualizar(const Vector& posicionEnemigo);
    // Altitude above the interpolated ground, then the centre and the four
    // probes; prints which touched. True on contact.
    bool pruebaContacto();
    // The four probes of the contact test, with their console messages:
    // left wing 4 along normalised(up x direction), right wing 4 the other
    // way, roof 3 along up, nose 4 along the direction. With the up vector
    // along the nose there is no wing direction: both wing probes are the
    // craft's centre.
    struct Sonda {
        Vector punto;
        const char* mensaje;
    };
    std::array<Sonda, 4> sondas() const;
    // Back to the start: position (-100, 100, 0), nose (0, 0, -1), upright,
    // still, full tank, no outcome; the camera follows and the clock restarts.
    void reiniciar();
    // "Nave x:(..) v:(..) a:(..) Rx:p Rz:r distSuelo:h combustible:f"
    void imprimirEstado() const;
    // Draws the model at the craft's place (leaves its transform on the
    // model-view matrix). Only in the program, not in the core library.
    void dibujar() const;

    Vector posicion;
    Vector velocidad;
    Vector up;
    Vector direccion;
    Vector aceleracion;
    float combustible = kCombustibleInicial;
    std::uint32_t ultimoTick = 0;
    CamaraNave* camara = nullptr;
    bool abajo = false, arriba = false, espacio = false, izquierda = false, derecha = false;
    float cabeceo = 0.0f;
    float alabeo = 0.0f;
    float altitud = 1000.0f;
    bool gane = false, perdi = false;
    float factorTiempo = 1.0f;
    unsigned lista = 0; // the model's display list (0: draws nothing)

private:
    void empuje(float ms);
};

// Changes an angle by a step of s (+1 or -1) held for ms milliseconds:
// fmod(angle + s x ms x 0.1 x factor, 360).
float pasoAngulo(float angulo, int s, float ms, float factor);
