// The landing test of each simulation step.
#pragma once

#include "CVector.h"

class Terrain;

class CollisionController {
public:
    enum Resultado { ATERRIZAJE = 0, CHOQUE = 1, NADA = 2 };

    virtual ~CollisionController() = default;
    static CollisionController& getInstance();

    // Five test points of the craft against the ground. A point touches
    // when it is over the terrain and at most 0.4 above the ground or
    // anywhere below it (a fast or long step can carry it through).
    // Landed (0) when all five are within 0.4 of the ground, above or
    // below, and the vertical speed is at most 1.2 either way; crashed (1)
    // when any point touches otherwise; else 2. Points off the terrain have
    // no ground under them and never touch.
    int hayColision(const CVector& p1, const CVector& p2, const CVector& p3, const CVector& p4,
                    const CVector& p5, const Terrain* terreno, const CVector& velocidad) const;
    // True when none of the five points has ground under it: the craft has
    // left the terrain's edges.
    bool sinSuelo(const CVector& p1, const CVector& p2, const CVector& p3, const CVector& p4, const CVector& p5,
                  const Terrain* terreno) const;
    bool choqueEnemigo() const { return false; }

private:
    CollisionController() = default;
};
