// The base of every component kind. A component belongs to one entity and,
// for the kinds that take part in a per-frame pass, is listed in its scene.
#pragma once

#include <SDL/SDL.h>

class Entity;
class FScene;

class Component {
public:
    virtual ~Component() = default;
    virtual void onAttach() = 0;
    virtual void setScene(FScene* /*scene*/) {}
    virtual void removeFromScene() {}
    virtual void update(unsigned /*ms*/) {}
    virtual void onEvent(const SDL_Event& /*event*/) {}

    Entity* entity = nullptr;
    FScene* scene = nullptr;
};
