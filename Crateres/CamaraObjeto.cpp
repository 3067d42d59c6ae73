/*
 * Keeps a camera on a circle around a body. The keys only change a rotation value;
 * actualizarEstado turns it into a position from the body's current place. setUFO comes first,
 * with a non-null body, as the placing methods dereference it.
 */
#include "CamaraObjeto.h"

#include <SDL/SDL_keysym.h>

#include <cmath>

#include "UFO.h"

float armonico(float amplitud, float valor, float frecuencia, float inicial)
{
    return amplitud * std::cos(valor * frecuencia + inicial);
}

void CamaraObjeto::setUFO(UFO* u)
{
    ufo = u;
    position = Point();
    viewDir = Point();
    rotation = Point();
    rightVector.set(1, 0, 0);
    upVector.set(0, 1, 0);
    posicionInicial();
}

void CamaraObjeto::posicionInicial()
{
    ratio = 4;
    flagZ = 1;
    const Point* p = ufo->getPosicion();
    position.set(p->getX(), p->getY(), p->getZ() + 4);
    viewDir = *p;
}

void CamaraObjeto::handle_inputs(const Uint8* keys)
{
    if (keys[SDLK_a])
        rotation.setX(rotation.getX() - 0.1f);
    if (keys[SDLK_d])
        rotation.setX(rotation.getX() + 0.1f);
}

void CamaraObjeto::actualizarEstado()
{
    const float k = 3.1415265359f / (2 * ratio);
    const float fase = -1.5707632f;
    const Point* p = ufo->getPosicion();
    viewDir = *p;
    // The phase turns the cosine into a sine: rotation 0 gives x near 0, and rotation 4 gives 4 *
    // k = pi/2, so x = 4, a quarter of the circle.
    float x = armonico(ratio, rotation.getX(), k, fase);
    float y = armonico(ratio, rotation.getY(), k, fase);
    float t = -x * x - y * y + ratio * ratio;
    // The square root has no sign, so flagZ picks the half of the circle. It flips on each call
    // that finds t at or below 0, and the clamp keeps sqrt from returning NaN.
    if (t <= 0) {
        flagZ = -flagZ;
        t = 0;
    }
    float z = std::sqrt(t) * flagZ;
    position.set(p->getX() + x, p->getY() + y, p->getZ() + z);
}
