// A collision volume of a model, placed relative to the model's origin.
// Only spheres take part in the contact tests.
#pragma once

#include "Point.h"

class CollisionShape {
public:
    enum Tipo { NINGUNA = 0, ESFERA = 1, CUBO = 2, CILINDRO = 3 };

    void setSphere(const Point* centro, float radio);
    void setCube(const Point* centro, float radio, const Point* vector);
    void setCylinder(const Point* centro, float radio, const Point* vector);

    int getCollisionType() const { return collisionType; }
    float getRadio() const { return radio; }
    const Point* getCentro() const { return &centro; }
    const Point* getVector() const { return &vector; }

private:
    int collisionType = NINGUNA;
    float radio = 0;
    Point centro;
    Point vector;
};
