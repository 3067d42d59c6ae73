/*
 * Flies the player's craft: tests contact with the ground and the fighter, turns held keys into
 * attitude and thrust, and integrates the motion. actualizar does one step from the time since
 * ultimoTick, and the order matters, as contact is judged at the place and speed left by the step
 * before. Once gane or perdi is set, further steps do nothing until reiniciar clears them.
 */
#include "NaveJugador.h"

#include <cmath>
#include <iostream>

#include "Alturas.h"
#include "CamaraNave.h"
#include "Reglas.h"
#include "Reloj.h"

namespace {
// Contact is only looked for within 32 units of the ground; below 2 the
// centre touches; a probe touches within 2 of the ground under it.
const float kAltitudSinContacto = 32.0f;
const float kAltitudCentro = 2.0f;
const float kHolguraSonda = 2.0f;
} // namespace

float pasoAngulo(float angulo, int s, float ms, float factor)
{
    // fmod keeps the sign, so angles stay between -360 and 360: 370 becomes 10 and -370 becomes
    // -10.
    return std::fmod(angulo + s * ms * kGiroPorMs * factor, 360.0f);
}

NaveJugador::NaveJugador(const Vector& p, const Vector& d, const Vector& u, CamaraNave* c)
    : posicion(p), up(u), direccion(d), ultimoTick(reloj::ahora()), camara(c)
{
}

bool NaveJugador::pruebaContacto()
{
    altitud = posicion.y - alturas::interpolada(posicion.x, posicion.z);
    if (altitud > kAltitudSinContacto)
        return false;
    if (altitud < kAltitudCentro) {
        std::cout << " choque centro \n";
        return true;
    }
    bool contacto = false;
    // The loop does not stop at the first hit, so each touching probe prints its message.
    for (const Sonda& s : sondas())
        if (s.punto.y < alturas::interpolada(s.punto.x, s.punto.z) + kHolguraSonda) {
            std::cout << s.mensaje << "\n";
            contacto = true;
        }
    return contacto;
}

std::array<NaveJugador::Sonda, 4> NaveJugador::sondas() const
{
    // The wing axis is up x direction. With up (0, 1, 0) and direction (0, 0, -1) it is (-1, 0,
    // 0), so from (-100, 100, 0) the left probe is at (-104, 100, 0).
    const Vector ala = normalizado(cruz(up, direccion));
    return {{
        {posicion + 4.0f * ala, "choque alaIzq "},
        {posicion - 4.0f * ala, "choque alaDer "},
        {posicion + 3.0f * normalizado(up), "choque techo "},
        {posicion + 4.0f * normalizado(direccion), "choque trompa "},
    }};
}

void NaveJugador::empuje(float ms)
{
    up = Vector(0, 1, 0);
    giroCabeceoAlabeo(up, cabeceo, alabeo);
    if (combustible > 0) {
        // Half of the old value stays, so in level flight steady thrust goes 1, 1.5, 1.75 times
        // kEmpuje, toward 2.
        aceleracion = aceleracion * 0.5f + up * kEmpuje;
        combustible -= ms * kConsumo * factorTiempo;
    } else {
        aceleracion = aceleracion * 0.1f;
    }
}

void NaveJugador::actualizar(const Vector& posicionEnemigo)
{
    if (gane || perdi)
        return;
    const std::uint32_t ahora = reloj::ahora();
    if (pruebaContacto()) {
        // The verdict and its text need the speed at impact, so they come before the velocity is
        // cleared.
        const Veredicto v = veredicto(velocidad, up);
        (v == Veredicto::Gane ? gane : perdi) = true;
        std::cout << textoVeredicto(velocidad, up);
        velocidad = aceleracion = Vector();
        return;
    }
    if (longitudCuadrada(posicion - posicionEnemigo) < kDistanciaCuadradaEnemigo) {
        perdi = true;
        std::cout << "Choque con enemigo\n";
        velocidad = aceleracion = Vector();
    }
    const float ms = static_cast<float>(ahora - ultimoTick);
    // Opposite keys held together cancel out and leave the angle alone.
    if (arriba && !abajo)
        cabeceo = pasoAngulo(cabeceo, -1, ms, factorTiempo);
    if (abajo && !arriba)
        cabeceo = pasoAngulo(cabeceo, +1, ms, factorTiempo);
    if (izquierda && !derecha)
        alabeo = pasoAngulo(alabeo, -1, ms, factorTiempo);
    if (derecha && !izquierda)
        alabeo = pasoAngulo(alabeo, +1, ms, factorTiempo);
    if (espacio)
        empuje(ms);
    else
        aceleracion = aceleracion * 0.1f;
    // Milliseconds become scaled seconds: 20 ms at factor 2 gives 0.04.
    const float dt = ms * factorTiempo * 0.001f;
    // The turn starts from the vertical each time, as the angles are totals; turning the old up
    // would add them again.
    up = Vector(0, 1, 0);
    giroCabeceoAlabeo(up, cabeceo, alabeo);
    // The thrust part turns with the craft's attitude on every step, on top
    // of the turn it already had.
    giroCabeceoAlabeo(aceleracion, cabeceo, alabeo);
    // Gravity is added to a copy, so it is neither turned with the craft nor faded with the
    // thrust.
    const Vector a = aceleracion + Vector(0, -kGravedad, 0);
    velocidad = velocidad + a * dt;
    posicion = posicion + velocidad * dt + a * (dt * dt / 2);
    altitud = posicion.y - alturas::interpolada(posicion.x, posicion.z);
    ultimoTick = ahora;
    if (camara)
        camara->seguir(posicion);
}

void NaveJugador::reiniciar()
{
    posicion = Vector(-100, 100, 0);
    direccion = Vector(0, 0, -1);
    up = Vector(0, 1, 0);
    aceleracion = velocidad = Vector();
    combustible = kCombustibleInicial;
    gane = perdi = false;
    cabeceo = alabeo = 0.0f;
    if (camara)
        camara->seguir(posicion);
    // Restarting the clock keeps the time before the restart out of the next step.
    ultimoTick = reloj::ahora();
}

void NaveJugador::imprimirEstado() const
{
    // The height shown is the one stored by the last step, not computed here.
    std::cout << "Nave x:" << texto(posicion) << " v:" << texto(velocidad) << " a:" << texto(aceleracion)
              << " Rx:" << cabeceo << "Rz:" << alabeo << " distSuelo:" << altitud
              << " combustible:" << combustible << "\n";
}
