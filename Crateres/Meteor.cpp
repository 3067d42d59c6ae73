/*
 * Builds a meteor as a model holding one collision sphere centred on the model's origin, and rates
 * its motion as speed times radius.
 */
#include "Meteor.h"

#include "ModelController.h"
#include "Utils.h"

Meteor::Meteor() : Meteor(Utils::randomNumber(0.2f, 1.5f)) {}

Meteor::Meteor(float radio) : ratio(radio)
{
    auto m = std::make_unique<Model>();
    Point centro(0, 0, 0);
    m->addCollisionShape(ModelController::createCollisionSphere(&centro, ratio));
    setOwnModel(std::move(m));
}

float Meteor::proporcion() { return Point::norma(&velocidad) * ratio; }
