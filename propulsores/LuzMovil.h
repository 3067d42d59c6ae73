// The light the player moves over the ground with I, J, K and L (light 5),
// a fixed height above the point it stands on.
#pragma once

#include "CVector.h"

class LuzMovil {
public:
    LuzMovil(float altura, const CVector& posicion, int lista);
    virtual ~LuzMovil();
    void render() const;
    void update(const CVector& p) { posicion_ = p; }
    CVector getPosicion() const { return posicion_; }

private:
    CVector posicion_; // only x and z count
    int lista_;
    float altura_;
};

// The light above the camera (light 0): a spot 3 units over the eye in
// use, turned toward the view point's x and z.
void ponerLuzCamara(const CVector& ojo, const CVector& vista);
