/*
 * Flies the fighter by random steps of pitch and yaw. Each update measures the height over the
 * ground, adjusts the two angles, rebuilds up and velocidad from them and then advances the
 * position. The angles persist between updates, while both vectors are recomputed from fixed axes.
 */
#include "Caza.h"

#include <cstdlib>

#include "Alturas.h"
#include "NaveJugador.h"
#include "Reloj.h"

Caza::Caza(const Vector& p, const Vector& d, const Vector& u)
    : posicion(p), up(u), direccion(d), ultimoTick(reloj::ahora()),
      azar([] { return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX); })
{
    std::srand(reloj::ahora());
}

void Caza::reiniciar(const Vector& p, const Vector& d, const Vector& u)
{
    posicion = p;
    direccion = d;
    up = u;
    velocidad = aceleracion = Vector();
    cabeceo = guinada = 0.0f;
}

void Caza::actualizar(const Vector&)
{
    const std::uint32_t ahora = reloj::ahora();
    const float ms = static_cast<float>(ahora - ultimoTick);
    altitud = posicion.y - alturas::esquinaMayor(posicion.x, posicion.z);
    const bool bajo = altitud < kAltitudMinimaCaza;
    // All four draws are made up front, so an update uses the same count whether or not the
    // fighter is low.
    const float r[4] = {azar(), azar(), azar(), azar()};
    if (r[0] > 0.5f && !bajo)
        cabeceo = pasoAngulo(cabeceo, -1, ms, factorTiempo);
    if (r[1] > 0.5f || bajo)
        cabeceo = pasoAngulo(cabeceo, +1, ms, factorTiempo);
    if (r[2] > 0.5f)
        guinada = pasoAngulo(guinada, -1, ms, factorTiempo);
    if (r[3] > 0.5f)
        guinada = pasoAngulo(guinada, +1, ms, factorTiempo);
    // The two-angle turn takes its first angle nose-down positive.
    up = Vector(0, 1, 0);
    giroDosAngulos(up, -cabeceo, guinada);
    velocidad = Vector(0, 0, -1);
    giroDosAngulos(velocidad, -cabeceo, guinada);
    velocidad = velocidad * kVelocidadCaza;
    // At factorTiempo 1, 20 ms moves it 1 unit; velocidad itself stays unscaled.
    posicion = posicion + velocidad * (ms * factorTiempo);
    ultimoTick = ahora;
}
