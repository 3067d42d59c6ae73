// The ship camera: orbits the craft at a distance the arrows change by
// 0.01 units per millisecond (no bounds), turned by the mouse, and rises
// over the ground by turning its first angle towards 90 degrees.
#pragma once

#include "Camara.h"

class CamaraNave : public Camara {
public:
    // Prints "constructora CamaraNave".
    CamaraNave(const Vector& posicion, const Vector& up, const Vector& posicionNave, int centroX, int centroY,
               float distancia);

    Mirada ver() override;
    void manejarEvento(const SDL_Event& e) override;
    void soltarFlecha(SDLKey tecla) override;
    bool enMovimiento() const override { return alejar != acercar; }
    // "CamaraNave posNave:(..)" and the base line.
    void imprimir() const override;
    // The craft moved to p.
    void seguir(const Vector& p);

    bool alejar = false, acercar = false; // up arrow, down arrow
    int centroX, centroY;
    Vector posicionNave;
    float distancia;

private:
    void orbitar();
};
