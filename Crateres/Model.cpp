/*
 * Hands out plain pointers to the shapes a model owns: the returned lists are the caller's, but
 * the pointers are good only while the model lives.
 */
#include "Model.h"

std::vector<Shape*> Model::getShapes() const
{
    std::vector<Shape*> out;
    for (const auto& s : shapes)
        out.push_back(s.get());
    return out;
}

std::vector<CollisionShape*> Model::getCollisionShapes() const
{
    std::vector<CollisionShape*> out;
    for (const auto& c : collisionShapes)
        out.push_back(c.get());
    return out;
}

float Model::radioPrimeraEsfera() const
{
    return collisionShapes.empty() ? 0.0f : collisionShapes.front()->getRadio();
}
