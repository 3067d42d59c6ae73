// The scene base: a named set of per-kind component lists, the entities that
// hold them and a collision world of its own.
#pragma once

#include "CollisionWorld.h"
#include "Entity.h"
#include "FEvents.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Component;

class FScene : public FEvents {
public:
    FScene();
    ~FScene() override;
    FScene(const FScene&) = delete;
    FScene& operator=(const FScene&) = delete;

    virtual void load() {}
    virtual void activate() {}
    virtual void unused() {}
    virtual void update(int /*ms*/) {}
    // Nothing on screen changes until an event comes (a menu, a paused or
    // finished round): the frame loop then sleeps between frames.
    virtual bool waiting() const { return false; }

    // The progress text. The loader thread replaces it while the main thread
    // copies it for the loading screen: both go through this scene's mutex.
    std::string getName() const;
    void setName(const std::string& text);

    void addComponent(int kind, Component* component);
    void removeComponent(int kind, Component* component);
    // The kind's list in insertion order, or null.
    const std::vector<Component*>* components(int kind) const;

    CollisionWorld& getCollisionWorld();
    bool hasCollisionWorld() const { return world_ != nullptr; }

    // A new entity owned by this scene.
    Entity* createEntity(const std::string& entityName);

    const int id;

    // The next id a scene will take (for tests).
    static int peekNextId();

protected:
    // A scene under a chosen id, without taking one from the counter (tests).
    explicit FScene(int fixedId) : id(fixedId) {}

private:
    mutable std::mutex nameMutex_;
    std::string name_;
    std::map<int, std::vector<Component*>> lists_;
    std::vector<std::unique_ptr<Entity>> entities_;
    // Declared after the entities: the world is taken down first, while the
    // collision objects that the components own are still alive.
    std::unique_ptr<CollisionWorld> world_;
};
