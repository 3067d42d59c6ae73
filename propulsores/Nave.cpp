/*
 * Moves the craft step by step and keeps its exhaust attached. process turns the lit thrusters
 * into burnt fuel, a linear acceleration in the craft's axes and a yaw acceleration, then
 * integrates them. processThrusts reads the resulting position, angle and speed, so it belongs
 * after process within a step. The constructor's forces are enough to fly, but the emitters exist
 * only once initThrusts has run.
 */
#include "Nave.h"

#include <cmath>

namespace {

constexpr float kGradosARadianes = 3.14159265358979f / 180.0f;
const CVector kEjeY{0, 1, 0};

// Exhaust of every thruster: speed 0.2, mean life 1 s, variation 0.5,
// billboards of side 0.3 spinning at 0.2 degrees per second, red.
constexpr float kVelocidadEscape = 0.2f;
constexpr float kVidaEscape = 1.0f;
constexpr float kVariacionEscape = 0.5f;
constexpr float kTamParticula = 0.3f;
constexpr float kGiroParticula = 0.2f;
constexpr unsigned kColorEscape = 0xFFFF0000u;

} // namespace

float consumoPrincipal(float fuerzaPrincipal, float fuerzaLateral, float consumoAnterior)
{
    if (fuerzaLateral == 0.0f)
        return consumoAnterior;
    // For example 5000 / 1250 = 4, the rate the constructor gives the main thruster.
    return fuerzaPrincipal / fuerzaLateral;
}

Nave::Nave(int salud, float combustible, float masa, const CVector& posicion, const CVector& direccion,
           const CVector& gravedad, const CVector& velocidad, float anguloY, float velAnguloY)
    : posicion_(posicion), direccion_(direccion), anguloY_(anguloY), velocidad_(velocidad),
      velAnguloY_(velAnguloY), masa_(masa), gravedad_(gravedad), combustible_(combustible), salud_(salud)
{
    for (Indice i : {DERECHO, IZQUIERDO, FRONTAL, TRASERO}) {
        propulsores_[i].fuerza = 1250.0f;
        propulsores_[i].consumo = 1.0f;
    }
    propulsores_[PRINCIPAL].fuerza = 5000.0f;
    propulsores_[PRINCIPAL].consumo = 4.0f;
    for (Indice i : {HORARIO, ANTIHORARIO}) {
        propulsores_[i].fuerza = 10000.0f;
        propulsores_[i].consumo = 1.0f;
    }
}

void Nave::initThrusts(const CVector& pIzq, const CVector& pDer, const CVector& pFrente, const CVector& pAtras,
                       const CVector& pPrincipal, const CVector& pHorario, const CVector& pAntihorario,
                       const CVector& dIzq, const CVector& dDer, const CVector& dFrente, const CVector& dAtras,
                       const CVector& dPrincipal, const CVector& dHorario, const CVector& dAntihorario, int textura,
                       int particulas, float fuerzaPrincipal, float fuerzaLateral, float fuerzaGiro)
{
    struct Datos {
        Indice i;
        const CVector& p;
        const CVector& d;
        float fuerza;
    };
    // The rows pair each thruster with its own arguments by Indice, so their order need not match
    // the enum's.
    const Datos orden[] = {
        {IZQUIERDO, pIzq, dIzq, fuerzaLateral},     {DERECHO, pDer, dDer, fuerzaLateral},
        {TRASERO, pAtras, dAtras, fuerzaLateral},   {FRONTAL, pFrente, dFrente, fuerzaLateral},
        {PRINCIPAL, pPrincipal, dPrincipal, fuerzaPrincipal},
        {HORARIO, pHorario, dHorario, fuerzaGiro},  {ANTIHORARIO, pAntihorario, dAntihorario, fuerzaGiro},
    };
    for (const Datos& o : orden) {
        Propulsor& t = propulsores_[o.i];
        t.posicion = o.p;
        t.direccion = o.d;
        t.fuerza = o.fuerza;
        t.consumo = o.i == PRINCIPAL ? consumoPrincipal(fuerzaPrincipal, fuerzaLateral, t.consumo) : 1.0f;
        // A further call replaces the emitter, and the particles it held go with it.
        t.emisor = std::make_unique<EmisorDeParticulas>(particulas, kVelocidadEscape, kVidaEscape, kVariacionEscape);
        t.emisor->initParticles(static_cast<unsigned>(textura), nullptr, kTamParticula, kGiroParticula,
                                static_cast<int>(kColorEscape));
    }
}

void Nave::modifyThrusts(float fuerzaPrincipal, float fuerzaLateral, float fuerzaGiro)
{
    for (Indice i : {DERECHO, IZQUIERDO, FRONTAL, TRASERO})
        propulsores_[i].fuerza = fuerzaLateral;
    propulsores_[PRINCIPAL].fuerza = fuerzaPrincipal;
    // The present rate goes in as the fallback, so a zero side force changes the forces but leaves
    // this rate alone.
    propulsores_[PRINCIPAL].consumo = consumoPrincipal(fuerzaPrincipal, fuerzaLateral, propulsores_[PRINCIPAL].consumo);
    propulsores_[HORARIO].fuerza = fuerzaGiro;
    propulsores_[ANTIHORARIO].fuerza = fuerzaGiro;
}

void Nave::encender(Indice i, bool on)
{
    propulsores_[i].on = on;
    // Thrusters can be switched before initThrusts has made their emitters.
    if (propulsores_[i].emisor)
        propulsores_[i].emisor->setOn(on);
}

void Nave::process(float dt)
{
    const CVector velocidadAnterior = velocidad_;
    const CVector posicionAnterior = posicion_;
    // Gravity is summed with the thrust and turned with it below; a gravity along y comes through
    // that turn unchanged.
    CVector a = gravedad_;
    float alfa = 0.0f; // degrees per second squared

    // The order decides who gets the last fuel: the main thruster is served first.
    for (Indice i : {PRINCIPAL, IZQUIERDO, DERECHO, FRONTAL, TRASERO, HORARIO, ANTIHORARIO}) {
        Propulsor& t = propulsores_[i];
        if (!t.on)
            continue;
        const float coste = dt * t.consumo;
        // A thruster that can't pay for the whole step is switched off, exhaust included, and
        // burns nothing. With dt 0.5 and 1.5 of fuel, a main rate of 4 costs 2 and shuts down,
        // while a side thruster at rate 1 still pays its 0.5.
        if (coste > combustible_) {
            encender(i, false);
            continue;
        }
        combustible_ -= coste;
        const float empuje = t.fuerza / masa_;
        switch (i) {
        case PRINCIPAL: a.y += empuje; break;
        case IZQUIERDO: a.x += empuje; break;
        case DERECHO: a.x -= empuje; break;
        case FRONTAL: a.z -= empuje; break;
        case TRASERO: a.z += empuje; break;
        // Plain assignment is enough because alfa is still zero here: ANTIHORARIO comes later in
        // the loop and adds to it, so equal forces cancel.
        case HORARIO: alfa = -empuje; break;
        case ANTIHORARIO: alfa += empuje; break;
        default: break;
        }
    }

    const float velAnterior = velAnguloY_;
    velAnguloY_ = velAnterior + dt * alfa;
    // Uses the mean of the old and new rates: from 10 degrees per second, alfa 20 over 0.5 s gives
    // a rate of 20 and a turn of 7.5 degrees.
    anguloY_ += dt * (velAnterior + velAnguloY_) / 2.0f;
    // One turn is removed per call, which keeps the range as long as a step turns less than 360
    // degrees.
    if (anguloY_ >= 360.0f)
        anguloY_ -= 360.0f;
    else if (anguloY_ <= -360.0f)
        anguloY_ += 360.0f;

    // Thrust was summed in the craft's axes; the angle just updated carries it into the world's.
    a.rotate(kEjeY, anguloY_ * kGradosARadianes);
    velocidad_ = velocidadAnterior + a * dt;
    // Needs the speed from before the step, since the last term already accounts for the
    // acceleration: with the new speed it would count twice.
    posicion_ = posicionAnterior + velocidadAnterior * dt + a * (dt * dt / 2.0f);
}

void Nave::processThrusts(float dt)
{
    const float angulo = anguloY_ * kGradosARadianes;
    auto girar = [angulo](CVector v) {
        v.rotate(kEjeY, angulo);
        return v;
    };
    CVector punto = vec(0, 0, 0), direccion = vec(0, 0, 0);
    for (Indice i : {IZQUIERDO, DERECHO, FRONTAL, TRASERO, PRINCIPAL, HORARIO, ANTIHORARIO}) {
        Propulsor& t = propulsores_[i];
        if (t.on) {
            const CVector local = girar(t.posicion);
            punto = posicion_ + local;
            // Turning the tip and subtracting the turned base leaves the direction alone, in world
            // axes.
            direccion = girar(t.posicion + t.direccion) - local;
        }
        // Emitters of unlit thrusters are stepped too, so their particles keep being processed
        // after the switch-off.
        if (t.emisor)
            t.emisor->process(dt, punto, direccion, velocidad_);
    }
}
