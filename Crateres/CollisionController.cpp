/*
 * Answers contact questions without keeping any state between calls. For the ground, each sphere
 * of a model is placed in the world and tried on the nearby cells; the first touch supplies the
 * normal from which the landing is judged. For two bodies, spheres are compared in pairs by the
 * distance between their centres. Shapes that are not spheres count as no contact.
 */
#include "CollisionController.h"

#include <memory>

#include "Constants.h"

CollisionController* CollisionController::getInstance()
{
    static CollisionController instancia;
    return &instancia;
}

int CollisionController::collide(const CollisionShape* shape, const Point* vertical, const Point* position,
                                 const Land* land, Point& normal)
{
    if (shape->getCollisionType() != CollisionShape::ESFERA)
        return 0;
    Point c = *shape->getCentro();
    // Rotate before moving: the centre is relative to the model's origin, so turning it after the
    // move would swing it about the world's origin.
    Point::rotate(&c, vertical);
    Point::sumar(&c, position);
    int i1, i2, j1, j2;
    land->indicesCercados(&c, i1, i2, j1, j2, 5);
    float r = shape->getRadio();
    for (int i = i1; i < i2; ++i)
        for (int j = j1; j < j2; ++j) {
            if (!land->sphereOnSquare(&c, r, i, j))
                continue;
            float d = land->pointInPlane(&c, i, j);
            // A pointInPlane value from -0.4 to 0.4 is enough by itself; outside that band
            // sphereInPlane decides with the radius. The first cell that passes, in i then j
            // order, gives the normal.
            if ((d >= -0.4f && d <= 0.4f) || land->sphereInPlane(&c, r, i, j)) {
                normal = land->getNormals()[i][j];
                return 1;
            }
        }
    return 0;
}

int CollisionController::collide(const Model* model, const Point* velocity, Point* vertical, const Point* position,
                                 const Land* land)
{
    Point normal;
    bool toca = false;
    for (const CollisionShape* s : model->getCollisionShapes())
        if (collide(s, vertical, position, land, normal) == 1) {
            // One touching shape settles it, so the verdict uses that shape's normal and later
            // shapes are not tried.
            toca = true;
            break;
        }
    if (!toca)
        return 0;
    // Reached only after a contact, so a body in flight never has its vertical changed here.
    float medida = Point::paralelos(&normal, vertical);
    // The norm covers the whole velocity, so sideways drift counts as well as descent: 1.5 still
    // passes, 1.6 gives -1.
    bool lento = Point::norma(velocity) <= Constants::UMBRAL_VELOCIDAD_ALUNIZAJE;
    bool derecho = medida >= -Constants::UMBRAL_VERTICAL_ALUNIZAJE && medida <= Constants::UMBRAL_VERTICAL_ALUNIZAJE;
    return lento && derecho ? 1 : -1;
}

int CollisionController::collide(const Model* model1, const Model* model2, const Point* position1,
                                 const Point* position2)
{
    std::vector<CollisionShape*> a = model1->getCollisionShapes();
    std::vector<CollisionShape*> b = model2->getCollisionShapes();
    // Stops at the shorter list: with 3 shapes against 2, only pairs 0 and 1 are tested.
    for (size_t k = 0; k < a.size() && k < b.size(); ++k)
        if (collide(a[k], b[k], position1, position2) == 1)
            return 1;
    return 0;
}

int CollisionController::collide(const CollisionShape* shape1, const CollisionShape* shape2, const Point* position1,
                                 const Point* position2)
{
    if (shape1->getCollisionType() != CollisionShape::ESFERA || shape2->getCollisionType() != CollisionShape::ESFERA)
        return 0;
    // Works on copies, so the shapes' own centres stay relative to their models.
    Point c1 = *shape1->getCentro();
    Point::sumar(&c1, position1);
    Point c2 = *shape2->getCentro();
    Point::sumar(&c2, position2);
    Point::resta(&c1, &c2);
    return Point::norma(&c1) <= shape1->getRadio() ? 1 : 0;
}
