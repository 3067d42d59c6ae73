// The cameras' common part: where it is, where it looks, its two angles
// (degrees) and its clock.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <functional>

#include "Vector.h"

// A look-at transform: from ojo towards centro, with arriba up.
struct Mirada {
    Vector ojo, centro, arriba;
};

class Camara {
public:
    Camara(const Vector& posicion, const Vector& direccion, const Vector& up);
    virtual ~Camara() = default;

    // The view of this frame (the program loads it with gluLookAt).
    virtual Mirada ver();
    void reiniciarReloj();
    virtual void manejarEvento(const SDL_Event& e) = 0;
    virtual void imprimir() const;
    // An arrow released while this camera was not receiving events: its
    // held flag is cleared (no move), so it does not go on moving for ever.
    virtual void soltarFlecha(SDLKey tecla) = 0;
    // True while a held arrow moves or zooms it from frame to frame.
    virtual bool enMovimiento() const = 0;

    Vector posicion, direccion, up;
    float angulo1 = 0.0f; // vertical
    float angulo2 = 0.0f; // horizontal
    std::uint32_t ultimoTick = 0;
    // Puts the mouse back at the centre after a turn (SDL_WarpMouse in the
    // program; nothing in tests).
    std::function<void(int, int)> centrarRaton;

protected:
    // Mouse motion to (x, y) away from the centre (cx, cy) turns the
    // angles by 0.1 degrees per pixel; sentido2 is the horizontal sense.
    void girarConRaton(int x, int y, int cx, int cy, float sentido2);
};
