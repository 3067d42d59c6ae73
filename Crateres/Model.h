// A model: the polygons drawn and the collision shapes tested. The model
// owns both.
#pragma once

#include <memory>
#include <vector>

#include "CollisionShape.h"
#include "Shape.h"

class Model {
public:
    void addShape(std::unique_ptr<Shape> s) { shapes.push_back(std::move(s)); }
    void addCollisionShape(std::unique_ptr<CollisionShape> c) { collisionShapes.push_back(std::move(c)); }
    std::vector<Shape*> getShapes() const;
    std::vector<CollisionShape*> getCollisionShapes() const;
    size_t shapeCount() const { return shapes.size(); }
    size_t collisionShapeCount() const { return collisionShapes.size(); }
    // The radius of the first collision sphere (0 without shapes): it sizes
    // explosions and craters.
    float radioPrimeraEsfera() const;

private:
    std::vector<std::unique_ptr<Shape>> shapes;
    std::vector<std::unique_ptr<CollisionShape>> collisionShapes;
};
