// The free camera: the up and down arrows move it along its direction at
// 0.1 units per millisecond, the mouse turns it; it keeps 12 units above
// the highest corner of the ground cell under it. It also carries the
// mode of light 0.
#pragma once

#include "Camara.h"
#include "Reglas.h"

class CamaraLibre : public Camara {
public:
    CamaraLibre(const Vector& posicion, const Vector& direccion, const Vector& up, int centroX, int centroY);

    Mirada ver() override;
    void manejarEvento(const SDL_Event& e) override;
    void soltarFlecha(SDLKey tecla) override;
    bool enMovimiento() const override { return teclaArriba != teclaAbajo; }
    // Moves by s (+1 forward, -1 back) for the time since the clock's restart.
    void mover(float s);
    // Key I: the light-0 parts for the current mode, and the next mode.
    PasoLuz pasoLuz();

    bool teclaArriba = false, teclaAbajo = false;
    int centroX, centroY;
    int modoLuz = 0;
};
