/*
 * Builds the free camera's view from two angles and two arrow flags. Events update those, and the
 * release of a lone arrow also makes the last bit of its move. Each frame ver() rebuilds the axes
 * first, since mover() travels along direccion, then restarts the clock so that no time counts
 * twice.
 */
#include "CamaraLibre.h"

#include "Alturas.h"
#include "Reloj.h"

namespace {
const float kVelocidad = 0.1f;  // units per millisecond
const float kHolgura = 12.0f;   // above the highest corner under the camera
} // namespace

CamaraLibre::CamaraLibre(const Vector& p, const Vector& d, const Vector& u, int cx, int cy)
    : Camara(p, d, u), centroX(cx), centroY(cy)
{
}

void CamaraLibre::mover(float s)
{
    const float ms = static_cast<float>(reloj::ahora() - ultimoTick);
    // With s = +1, 16 ms gives 1.6 units. The ground is looked up after the step, so the height
    // limit is that of the cell just entered.
    posicion = posicion + direccion * (kVelocidad * ms * s);
    const float minimo = alturas::esquinaMayor(posicion.x, posicion.z) + kHolgura;
    if (posicion.y < minimo)
        posicion.y = minimo;
}

Mirada CamaraLibre::ver()
{
    up = Vector(0, 1, 0);
    giroDosAngulos(up, angulo1, angulo2);
    direccion = Vector(0, 0, 1);
    giroDosAngulos(direccion, angulo1, angulo2);
    if (teclaArriba && !teclaAbajo)
        mover(+1);
    if (teclaAbajo && !teclaArriba)
        mover(-1);
    reiniciarReloj();
    return Camara::ver();
}

void CamaraLibre::manejarEvento(const SDL_Event& e)
{
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
        const bool pulsada = e.type == SDL_KEYDOWN;
        if (e.key.keysym.sym == SDLK_UP) {
            teclaArriba = pulsada;
            // Covers the time since the last clock restart, which ver() would miss now that the
            // flag is down.
            if (!pulsada && !teclaAbajo)
                mover(+1);
            reiniciarReloj();
        } else if (e.key.keysym.sym == SDLK_DOWN) {
            teclaAbajo = pulsada;
            if (!pulsada && !teclaArriba)
                mover(-1);
            reiniciarReloj();
        }
    } else if (e.type == SDL_MOUSEMOTION) {
        girarConRaton(e.motion.x, e.motion.y, centroX, centroY, +1.0f);
    }
}

void CamaraLibre::soltarFlecha(SDLKey tecla)
{
    if (tecla == SDLK_UP)
        teclaArriba = false;
    else if (tecla == SDLK_DOWN)
        teclaAbajo = false;
}

PasoLuz CamaraLibre::pasoLuz()
{
    const PasoLuz p = pasoLuz0(modoLuz);
    modoLuz = p.modoSiguiente;
    return p;
}
