#include "Camara.h"

#include <cmath>
#include <iostream>

#include "Reloj.h"

Camara::Camara(const Vector& p, const Vector& d, const Vector& u)
    : posicion(p), direccion(normalizado(d)), up(normalizado(u)), ultimoTick(reloj::ahora())
{
}

Mirada Camara::ver() { return {posicion, posicion + direccion, up}; }

void Camara::reiniciarReloj() { ultimoTick = reloj::ahora(); }

void Camara::imprimir() const
{
    std::cout << "Camara pos:" << texto(posicion) << " posNave:" << " up:" << texto(up) << "\n";
}

void Camara::girarConRaton(int x, int y, int cx, int cy, float sentido2)
{
    if (y != cy)
        angulo1 = std::fmod(angulo1 + (cy - y) * 0.1f, 360.0f);
    if (x != cx)
        angulo2 = std::fmod(angulo2 + sentido2 * (cx - x) * 0.1f, 360.0f);
    // Only a motion away from the centre warps: the warp's own motion
    // event lands on the centre and must not warp again.
    if ((x != cx || y != cy) && centrarRaton)
        centrarRaton(cx, cy);
}
