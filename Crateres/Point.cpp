/*
 * Implements the vector arithmetic and the axis rotations. The in-place helpers change their first
 * argument and return that same pointer, so calls can be nested without allocating. Length and
 * sign reversal are built on the dot product and scaling, and rotate() chains the three free
 * rotation functions, which return new points.
 */
#include "Point.h"

#include <cmath>

void Point::normalizar()
{
    float n = norma(this);
    if (n != 0) {
        coords[0] /= n;
        coords[1] /= n;
        coords[2] /= n;
    }
}

Point* Point::sumar(Point* a, const Point* b)
{
    for (int k = 0; k < 3; ++k)
        a->coords[k] += b->coords[k];
    return a;
}

Point* Point::translate(Point* a, const Point* b) { return sumar(a, b); }

Point* Point::resta(Point* a, const Point* b)
{
    for (int k = 0; k < 3; ++k)
        a->coords[k] = b->coords[k] - a->coords[k];
    return a;
}

Point* Point::producto(Point* a, float k)
{
    for (float& c : a->coords)
        c *= k;
    return a;
}

Point* Point::producto(Point* p, const Point* u, const Point* v)
{
    // All three components are computed before p is written, so p may be the same object as u or
    // v.
    float x = u->getY() * v->getZ() - u->getZ() * v->getY();
    float y = u->getZ() * v->getX() - u->getX() * v->getZ();
    float z = u->getX() * v->getY() - u->getY() * v->getX();
    p->set(x, y, z);
    return p;
}

float Point::multiplicar(const Point* a, const Point* b)
{
    return a->getX() * b->getX() + a->getY() * b->getY() + a->getZ() * b->getZ();
}

Point* Point::opuesto(Point* a) { return producto(a, -1.0f); }

Point* Point::reset(Point* a)
{
    a->set(0, 0, 0);
    return a;
}

Point* Point::igualar(Point* a, const Point* b)
{
    *a = *b;
    return a;
}

float Point::norma(const Point* a) { return std::sqrt(multiplicar(a, a)); }

Point* Point::rotate(Point* p, const Point* r)
{
    *p = transformarGy(transformarGx(transformarGz(*p, r->getZ()), r->getX()), r->getY());
    return p;
}

float Point::paralelos(const Point* n, Point* v)
{
    for (float& c : v->coords)
        if (c == 0)
            c = 0.1f;
    float p1 = n->getX() / v->getX();
    float p2 = n->getY() / v->getY();
    float p3 = n->getZ() / v->getZ();
    // The differences are signed and the largest is returned. With n and v both (0, 1, 0), v
    // becomes (0.1, 1, 0.1), the ratios are 0, 1, 0, and the result is b = 1.
    float a = p1 - p2, b = p2 - p3, c = p1 - p3;
    if (a > b && a > c)
        return a;
    if (b > a && b > c)
        return b;
    return c;
}

Point transformarGx(const Point& p, float a)
{
    float c = std::cos(a), s = std::sin(a);
    return Point(p.getX(), p.getY() * c - p.getZ() * s, p.getY() * s + p.getZ() * c);
}

Point transformarGy(const Point& p, float a)
{
    float c = std::cos(a), s = std::sin(a);
    // A positive angle turns x towards z: (1, 0, 0) by a quarter turn gives (0, 0, 1), the
    // opposite sense to glRotatef about Y.
    return Point(p.getX() * c - p.getZ() * s, p.getY(), p.getX() * s + p.getZ() * c);
}

Point transformarGz(const Point& p, float a)
{
    float c = std::cos(a), s = std::sin(a);
    return Point(p.getX() * c - p.getY() * s, p.getX() * s + p.getY() * c, p.getZ());
}
