/*
 * Sets up and steps one exhaust particle. init leaves it dead with restante at 0; each process
 * call then moves a living particle, or gives a dead one a new birth while on is set. With an
 * emitter, the place, speed and life of a birth are read from it at that moment.
 */
#include "CParticle.h"

#include "Camera.h"
#include "EmisorDeParticulas.h"
#include "TextureManager.h"



CParticle::CParticle()
    : padre(nullptr), posicion(vec(0, 0, 0)), velocidad(vec(0, 0, 0)), aCamara(vec(0, 0, 0)),
      color(static_cast<int>(0xFFFFFFFFu)), tam(0), vida(0), restante(0), velRotacion(0), on(false), textura(0)
{
}

bool CParticle::init(const CVector& punto, const CVector& vel, float vidaDada, float tamDado, unsigned tex,
                     float velRot, int col, bool encendida, const char* archivo, EmisorDeParticulas* p)
{
    padre = p;
    if (padre) {
        // With an emitter, punto is ignored and vel is added to the emitter's velocity.
        posicion = padre->getPosicion();
        velocidad = padre->GetVelocity(true) + vel;
    } else {
        posicion = punto;
        velocidad = vel;
    }
    aCamara = vec(0, 0, 0);
    if (vidaDada <= 0.0f)
        return false;
    vida = vidaDada;
    restante = 0.0f;
    if (tamDado <= 0.0f)
        return false;
    on = encendida;
    tam = tamDado;
    velRotacion = velRot;
    color = col;
    return setTexture(tex, archivo);
}

bool CParticle::setTexture(unsigned tex, const char* archivo)
{
    textura = tex;
    // Succeeds without loading when the texture is already there or no file is named.
    if (TextureManager::Inst().TextureExists(tex) || !archivo)
        return true;
    return TextureManager::Inst().LoadTexture(archivo, tex, kFormatoBGR, kInternoRGB, 0, 0, false);
}

bool CParticle::process(float dt)
{
    bool nacida = false;
    if (restante > 0.0f) {
        posicion += velocidad * dt;
        // The fall is taken from the position and not added to velocidad, so it has a constant
        // speed: 0.163 units in a step of 0.1 seconds.
        posicion.y -= 1.63f * dt;
        // The step that uses up the life still answers false; a rebirth comes with the next call.
        restante -= dt;
    } else if (!on) {
        return false;
    } else if (padre) {
        posicion = padre->getPosicion();
        const CVector v = padre->GetVelocity(true);
        velocidad = -(padre->GetRotation(true) * padre->getVelocidad());
        if (v != vec(0, 0, 0))
            velocidad += v - padre->getVelocidad();
        vida = restante = padre->getParticlesLifeSpan(true);
        nacida = true;
    } else {
        posicion = vec(0, 0, 0);
        velocidad = vec(0, 0, 0);
        restante = vida;
        nacida = true;
    }
    aCamara = Camera::Inst().Getposicion() - posicion;
    if (velRotacion != 0.0f) {
        TextureManager& tm = TextureManager::Inst();
        // The angle is kept per texture, so particles that share one add to the same angle.
        tm.setRotation(textura, tm.getRotation(textura) + dt * velRotacion);
    }
    return nacida;
}
