// The contact tests: a body against the ground (with the landing verdict)
// and a body against a body.
#pragma once

#include "CollisionShape.h"
#include "Land.h"
#include "Model.h"
#include "Point.h"

class CollisionController {
public:
    static CollisionController* getInstance();

    // One sphere against the ground: 1 with the touched cell's normal in
    // `normal`, else 0.
    int collide(const CollisionShape* shape, const Point* vertical, const Point* position, const Land* land,
                Point& normal);
    // A body against the ground: 0 no contact, 1 a landing within the
    // limits, -1 beyond them. The body's vertical may be changed (see
    // Point::paralelos).
    int collide(const Model* model, const Point* velocity, Point* vertical, const Point* position, const Land* land);
    // A body against a body: the k-th shape of one against the k-th of the
    // other, while both have shapes.
    int collide(const Model* model1, const Model* model2, const Point* position1, const Point* position2);
    // A sphere against a sphere: the centres (not rotated) no further apart
    // than the first sphere's radius.
    int collide(const CollisionShape* shape1, const CollisionShape* shape2, const Point* position1,
                const Point* position2);
};
