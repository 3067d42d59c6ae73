/*
 * Runs a particle pool whose size is fixed at construction. initParticles prepares the particles,
 * setOn switches them, and each process call stores the thruster's state, spends a budget of
 * births and advances the living. GetVelocity and GetRotation answer from the state stored by the
 * latest process call that found the emitter active. Switching off does not stop the emitter at
 * once: it stays active until a step ends with no living particle.
 */
#include "EmisorDeParticulas.h"

#include <cmath>
#include <cstdlib>

namespace {

// (rand & 0x7FFF) / 32767: a uniform number in [0, 1].
float azar01() { return static_cast<float>(std::rand() & 0x7FFF) / 32767.0f; }

} // namespace

int getMinMaxRand(int valor, int delta, int maximo, bool inferior)
{
    // The distance to the limit is compared before adding or subtracting, so the result stays in
    // range: with delta 51 and maximum 255, 30 gives 0 and 230 gives 255.
    if (inferior)
        return valor < delta ? 0 : valor - delta;
    return maximo - valor < delta ? maximo : valor + delta;
}

int tasaDeNacimiento(int cantidad, float vidaMedia)
{
    // Written as a negation so that a NaN life span is refused as well. A pool of 100 with a span
    // of 1.5 s gives 66.
    if (!(vidaMedia > 0.0f))
        return 0;
    return static_cast<int>(static_cast<float>(cantidad) / vidaMedia);
}

EmisorDeParticulas::EmisorDeParticulas(int cantidad, float velocidad, float vidaMedia, float variacion)
    : posicion_(vec(0, 0, 0)), direccion_(vec(0, 0, 0)), velocidadNave_(vec(0, 0, 0)),
      particulas_(static_cast<size_t>(cantidad > 0 ? cantidad : 0)), tasa_(tasaDeNacimiento(cantidad, vidaMedia)),
      velocidad_(velocidad), vidaMedia_(vidaMedia), variacion_(variacion)
{
}

void EmisorDeParticulas::initParticles(unsigned textura, const char* archivo, float tam, float velRotacion,
                                       int color)
{
    textura_ = textura;
    if (particulas_.empty())
        return;
    // Shifting an unsigned value brings in zeros even when the alpha byte sets the top bit. For
    // 0xFF804020 the alpha is 255 and the channels 128, 64 and 32, which spread to 77..179,
    // 13..115 and 0..83.
    const unsigned c = static_cast<unsigned>(color);
    const int alfa = static_cast<int>((c >> 24) & 0xFF);
    const int canal[3] = {static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                          static_cast<int>(c & 0xFF)};
    int bajo[3], alto[3];
    for (int k = 0; k < 3; ++k) {
        bajo[k] = getMinMaxRand(canal[k], 51, 255, true);
        alto[k] = getMinMaxRand(canal[k], 51, 255, false);
    }
    for (CParticle& p : particulas_) {
        int valor[3];
        for (int k = 0; k < 3; ++k) {
            // Each channel draws its own number, so the hue varies as well as the brightness;
            // alpha is the same for the whole pool.
            const float u = azar01();
            valor[k] = static_cast<int>(static_cast<float>(bajo[k]) + u * static_cast<float>(alto[k] - bajo[k]));
        }
        const unsigned empaquetado = (static_cast<unsigned>(alfa) << 24) | (static_cast<unsigned>(valor[0]) << 16) |
                                     (static_cast<unsigned>(valor[1]) << 8) | static_cast<unsigned>(valor[2]);
        p.init(vec(0, 0, 0), vec(0, 0, 0), 1.0f, tam, textura, velRotacion, static_cast<int>(empaquetado), false,
               archivo, this);
    }
}

void EmisorDeParticulas::setOn(bool on)
{
    pedido_ = on;
    // Only switching on touches activo_; process clears it later, which lets the exhaust already
    // in the air finish.
    if (on)
        activo_ = true;
    for (CParticle& p : particulas_)
        p.on = on;
}

bool EmisorDeParticulas::process(float dt, const CVector& punto, const CVector& direccion, const CVector& velocidad)
{
    if (!activo_)
        return false;
    posicion_ = punto;
    direccion_ = direccion;
    velocidadNave_ = velocidad;
    // The budget is cut to whole births: 66 per second over a 0.05 s step is 3.3, so 3.
    const int presupuesto = static_cast<int>(dt * static_cast<float>(tasa_));
    int nacidas = 0, vivas = 0;
    for (CParticle& p : particulas_) {
        // While budget remains, dead particles are processed too and may be born; once it is
        // spent, only living ones move and the dead wait for a later step.
        if (nacidas < presupuesto) {
            if (p.process(dt))
                ++nacidas;
        } else if (p.vivo()) {
            p.process(dt);
        }
        if (p.vivo())
            ++vivas;
    }
    if (vivas == 0)
        activo_ = false;
    return activo_;
}

CVector EmisorDeParticulas::girarAlAzar(CVector v) const
{
    CVector eje;
    eje.z = azar01() * 3.0f - 1.5f;
    eje.y = azar01() * 3.0f - 1.5f;
    eje.x = azar01() * 3.0f - 1.5f;
    // The variation scales the axis only; the angle is drawn from -1.5 to 1.5 whatever its value.
    eje.scale(variacion_);
    const float angulo = azar01() * 3.0f - 1.5f;
    v.rotate(eje, angulo);
    return v;
}

CVector EmisorDeParticulas::GetVelocity(bool aleatorio) const
{
    return aleatorio ? girarAlAzar(velocidadNave_) : velocidadNave_;
}

CVector EmisorDeParticulas::GetRotation(bool aleatorio) const
{
    return aleatorio ? girarAlAzar(direccion_) : direccion_;
}

float EmisorDeParticulas::getParticlesLifeSpan(bool aleatorio) const
{
    if (!aleatorio)
        return vidaMedia_;
    // The offset runs from -0.7 to 1.5 times the variation, so spans lean towards longer: 2 s with
    // variation 0.5 gives 1.65 to 2.75 s.
    return vidaMedia_ + (azar01() * 2.2f - 0.7f) * variacion_;
}

void EmisorDeParticulas::setParticlesTexture(unsigned textura, const char* archivo)
{
    textura_ = textura;
    for (CParticle& p : particulas_)
        p.setTexture(textura, archivo);
}

void EmisorDeParticulas::setParticleSize(float tam)
{
    for (CParticle& p : particulas_)
        p.tam = tam;
}

void EmisorDeParticulas::setParticlesLifeSpan(float vida)
{
    vidaMedia_ = vida;
    // The birth rate depends on the span and must follow it: 100 particles at 2 s give 50 births
    // per second. The particles below get the exact span, without variation.
    tasa_ = tasaDeNacimiento(static_cast<int>(particulas_.size()), vida);
    for (CParticle& p : particulas_)
        p.vida = vida;
}
