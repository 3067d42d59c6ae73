// A meteor: a grey sphere with one collision sphere of the same radius.
#pragma once

#include "UFO.h"

class Meteor : public UFO {
public:
    // Radius uniform in [0.2, 1.5).
    Meteor();
    explicit Meteor(float radio);
    void show(bool textured) override;
    float getAceleracionPropulsor() override { return 8; }
    float proporcionMaxima() override { return 225; }
    float proporcion() override;
    float getRatio() const { return ratio; }

private:
    float ratio;
};
