/*
 * Turns the held keys into tilt, engine state and light colour for one pass. The engine flag and
 * the up vector set here are what UFO::actualizarEstado() later turns into thrust.
 */
#include "SpaceShip.h"

#include <SDL/SDL.h>

#include "Utils.h"

float SpaceShip::proporcion()
{
    float r = model ? model->radioPrimeraEsfera() : 0.0f;
    return Point::norma(&velocidad) * r;
}

void SpaceShip::setIsFromPlayer()
{
    fromPlayer = true;
    luz.set(1, 1, 1);
}

void SpaceShip::handle_inputs() { leerTeclas(SDL_GetKeyState(nullptr)); }

void SpaceShip::leerTeclas(const Uint8* keys)
{
    if (keys[SDLK_LEFT])
        vertical.setX(vertical.getX() - 0.01f);
    if (keys[SDLK_RIGHT])
        vertical.setX(vertical.getX() + 0.01f);
    if (keys[SDLK_UP])
        vertical.setZ(vertical.getZ() - 0.01f);
    if (keys[SDLK_DOWN])
        vertical.setZ(vertical.getZ() + 0.01f);
    // The up vector must return to length 1, since the thrust is this vector scaled; otherwise
    // tilting would also change the engine's power.
    vertical.normalizar();
    if (keys[SDLK_RCTRL])
        encenderMotores();
    else
        apagarMotores();
    if (keys[SDLK_RSHIFT]) {
        float r = Utils::randomNumber(0, 1);
        float g = Utils::randomNumber(0, 1);
        float b = Utils::randomNumber(0, 1);
        luz.set(r, g, b);
    }
}
