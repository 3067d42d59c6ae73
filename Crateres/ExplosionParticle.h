// A fragment of an explosion: a small grey triangle that spins once per
// draw. Its `vertical` holds its spin angles in degrees.
#pragma once

#include <list>
#include <memory>

#include "UFO.h"

class ExplosionParticle : public UFO {
public:
    // The spin advances, then the fragment is drawn under its own matrix.
    void show(bool textured) override;
    // The spin advances once per draw: vertical += rotationWay.
    void girar();
    // Draws the triangle under its own matrix, without spinning it.
    void dibujar() const;
    // Where dibujar puts the corners (0, 0, 0), (0.2, 0, 0), (0.1, 0.14, 0):
    // turned vertical.x degrees about Z, then vertical.y about Y, then
    // vertical.z about X, then moved to posicion; x y z of each corner in
    // `esquinas`. `normal` turned the same way goes to `girada`.
    void colocar(float esquinas[9], const float normal[3], float girada[3]) const;
    float getAceleracionPropulsor() override { return 0; }
    float proporcionMaxima() override { return 0; }
    float proporcion() override { return 0; }
    void setRotationWay(const Point* p) { rotationWay = *p; }
    const Point* getRotationWay() const { return &rotationWay; }
    void setIsFromPlayer() {}

private:
    Point rotationWay;
};

// Every fragment spins, then all are drawn as one batch of triangles placed
// by colocar (the program's drawing code): the picture of drawing each under
// its own matrix, in one draw instead of hundreds.
void dibujarFragmentos(const std::list<std::unique_ptr<ExplosionParticle>>& fragmentos);
// The batch without the spin.
void dibujarEnLote(const std::list<std::unique_ptr<ExplosionParticle>>& fragmentos);
