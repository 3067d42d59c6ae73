// One simulation step of the landing attempt, as the game runs it: the
// verdict on the player's five test points, what the verdict does, then
// the steps of both craft.
#pragma once

#include <array>
#include <iosfwd>

#include "CVector.h"

class Nave;
class Terrain;

enum class Veredicto {
    Aterrizaje, // all five points within 0.4 of the ground, slow enough
    Choque,     // a point touched the ground otherwise
    Fuera,      // the craft left the ground's edges: no point has ground under it
    Nada        // still flying
};

// The craft's test points: its position moved 0.51 to -x, +z, +x and -z,
// and the position itself.
std::array<CVector, 5> puntosDePrueba(const CVector& posicion);

// The verdict, then the step. A crash blasts a crater where the craft is
// and lowers it by 0.5; leaving the ground ends the round without one.
// Prints "Game Over: land" or "Game Over: fail" (after "La nave salio del
// terreno" for a craft that left it). The player's exhaust is stepped with
// the player; `enemigo` steps through its own rules.
Veredicto pasoDeRonda(Nave& jugador, Nave& enemigo, Terrain& terreno, float dt, std::ostream& out);
