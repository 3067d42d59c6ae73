/*
 * Compares five points of a craft with the terrain height under each and reduces them to one
 * result. Both tests take all they need as arguments and keep no state between calls, so their
 * order does not matter. Without a terrain, hayColision reports no contact while sinSuelo reports
 * no ground.
 */
#include "CollisionController.h"

#include "Terrain.h"

#include <cmath>
#include <optional>

namespace {

constexpr float kHolgura = 0.4f;         // gap counted as contact
constexpr float kVelocidadAterrizaje = 1.2f; // top vertical speed of a landing

} // namespace

CollisionController& CollisionController::getInstance()
{
    static CollisionController instancia;
    return instancia;
}

int CollisionController::hayColision(const CVector& p1, const CVector& p2, const CVector& p3, const CVector& p4,
                                     const CVector& p5, const Terrain* terreno, const CVector& velocidad) const
{
    if (!terreno)
        return NADA;
    const CVector* puntos[] = {&p1, &p2, &p3, &p4, &p5};
    bool todosCerca = true, alguno = false;
    for (const CVector* p : puntos) {
        const std::optional<float> suelo = terreno->alturaSuelo(p->x, p->z);
        if (!suelo) {
            // One point past the edge rules out a landing, yet the others can still crash.
            todosCerca = false;
            continue;
        }
        // Over ground at 5.0, a point at 5.3 has a gap of 0.3 and is near; one at 4.0 has -1.0, so
        // it touches without being near.
        const float hueco = p->y - *suelo;
        if (std::fabs(hueco) > kHolgura)
            todosCerca = false;
        if (hueco <= kHolgura)
            alguno = true;
    }
    // Landing is tested first because near points usually set alguno too, and would otherwise read
    // as a crash.
    if (todosCerca && std::fabs(velocidad.y) <= kVelocidadAterrizaje)
        return ATERRIZAJE;
    return alguno ? CHOQUE : NADA;
}

bool CollisionController::sinSuelo(const CVector& p1, const CVector& p2, const CVector& p3, const CVector& p4,
                                   const CVector& p5, const Terrain* terreno) const
{
    if (!terreno)
        return true;
    for (const CVector* p : {&p1, &p2, &p3, &p4, &p5})
        if (terreno->alturaSuelo(p->x, p->z))
            return false;
    return true;
}
