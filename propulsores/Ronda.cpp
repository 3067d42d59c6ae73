/*
 * Judges the player's craft against the ground at the position it holds when the step begins,
 * applies what the verdict brings, and only then moves both craft.
 */
#include "Ronda.h"

#include "CollisionController.h"
#include "Nave.h"
#include "Terrain.h"

#include <ostream>

// hayColision and sinSuelo take the points by place, so this order has to stay. For (50, 20, 60)
// the first is (49.49, 20, 60).
std::array<CVector, 5> puntosDePrueba(const CVector& p)
{
    constexpr float d = 0.51f;
    return {vec(p.x - d, p.y, p.z), vec(p.x, p.y, p.z + d), vec(p.x + d, p.y, p.z), vec(p.x, p.y, p.z - d), p};
}

Veredicto pasoDeRonda(Nave& jugador, Nave& enemigo, Terrain& terreno, float dt, std::ostream& out)
{
    const CVector p = jugador.getPosition();
    const auto puntos = puntosDePrueba(p);
    const CollisionController& colisiones = CollisionController::getInstance();
    Veredicto v = Veredicto::Nada;
    switch (colisiones.hayColision(puntos[0], puntos[1], puntos[2], puntos[3], puntos[4], &terreno,
                                   jugador.getSpeed())) {
    case CollisionController::ATERRIZAJE:
        out << "Game Over: land" << std::endl;
        v = Veredicto::Aterrizaje;
        break;
    case CollisionController::CHOQUE:
        // The crater uses the height read before the craft is lowered; process below then starts
        // from the lowered position.
        terreno.boom(p.x, p.y, p.z);
        out << "Game Over: fail" << std::endl;
        jugador.setPosition(vec(p.x, p.y - 0.5f, p.z));
        v = Veredicto::Choque;
        break;
    // Reached only without landing or crash, so a touch takes precedence over leaving the terrain.
    default:
        // Past the edges there is no ground to land on or to hit: the craft
        // would fall for ever.
        if (colisiones.sinSuelo(puntos[0], puntos[1], puntos[2], puntos[3], puntos[4], &terreno)) {
            out << "La nave salio del terreno" << std::endl;
            out << "Game Over: fail" << std::endl;
            v = Veredicto::Fuera;
        }
        break;
    }
    // The step that decides still moves both craft once.
    jugador.process(dt);
    jugador.processThrusts(dt);
    enemigo.process(dt);
    return v;
}
