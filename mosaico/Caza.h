// The enemy fighter: flies at a constant 0.05 units per millisecond and
// turns at random, always pulling up when it is less than 50 units above
// the highest corner of the ground cell under it.
#pragma once

#include <cstdint>
#include <functional>

#include "Vector.h"

const float kVelocidadCaza = 0.05f;   // units per millisecond
const float kAltitudMinimaCaza = 50.0f;

class Caza {
public:
    // A random number in [0, 1], drawn four times per update.
    using Azar = std::function<float()>;

    // Seeds the C random generator with the tick count, as the fighter's
    // turns come from it.
    Caza(const Vector& posicion, const Vector& direccion, const Vector& up);

    void reiniciar(const Vector& posicion, const Vector& direccion, const Vector& up);
    // One step; the craft's position is not used.
    void actualizar(const Vector& posicionNave);
    // Only in the program, not in the core library.
    void dibujar() const;

    Vector posicion;
    Vector velocidad; // units per millisecond
    Vector up;
    Vector direccion;
    Vector aceleracion;
    std::uint32_t ultimoTick = 0;
    // Nose-up positive: +1 steps climb. The turn of the path and the drawn
    // model both use this sense.
    float cabeceo = 0.0f;
    float guinada = 0.0f;
    float altitud = 1000.0f;
    float factorTiempo = 1.0f;
    unsigned lista = 0;
    // rand() / RAND_MAX (rand() has more than 15 bits here, so dividing by
    // 32767 would make every draw exceed 0.5 and the turns always cancel).
    Azar azar;
};
