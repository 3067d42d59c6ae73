// A fragment of an explosion: a small grey triangle that spins once per
// draw. Its `vertical` holds its spin angles in degrees.
#pragma once

#include "UFO.h"

class ExplosionParticle : public UFO {
public:
    void show(bool textured) override;
    float getAceleracionPropulsor() override { return 0; }
    float proporcionMaxima() override { return 0; }
    float proporcion() override { return 0; }
    void setRotationWay(const Point* p) { rotationWay = *p; }
    const Point* getRotationWay() const { return &rotationWay; }
    void setIsFromPlayer() {}

private:
    Point rotationWay;
};
