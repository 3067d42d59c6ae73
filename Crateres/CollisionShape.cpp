/*
 * Each setter records the type tag with its measurements and copies the points, so the caller's
 * points need not outlive the call.
 */
#include "CollisionShape.h"

void CollisionShape::setSphere(const Point* c, float r)
{
    collisionType = ESFERA;
    radio = r;
    centro = *c;
}

void CollisionShape::setCube(const Point* c, float r, const Point* v)
{
    collisionType = CUBO;
    radio = r;
    centro = *c;
    vector = *v;
}

void CollisionShape::setCylinder(const Point* c, float r, const Point* v)
{
    collisionType = CILINDRO;
    radio = r;
    centro = *c;
    vector = *v;
}
