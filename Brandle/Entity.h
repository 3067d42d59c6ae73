// Everything in a scene: a name and at most one component of each kind.
#pragma once

#include "Component.h"
#include "KindId.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class FScene;

class Entity {
public:
    Entity(std::string name, FScene* scene);
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // Stores the component under its kind (an earlier one of that kind
    // leaves the map but stays alive with the entity), runs its onAttach and,
    // when the entity has a scene, its setScene.
    template <class Kind>
    Kind* add(std::shared_ptr<Kind> component) {
        Kind* raw = component.get();
        owned_.push_back(component);
        raw->entity = this;
        components[kindId<Kind>()] = raw;
        raw->onAttach();
        if (scene) raw->setScene(scene);
        return raw;
    }

    template <class Kind, class... Args>
    Kind* create(Args&&... args) {
        return add(std::make_shared<Kind>(std::forward<Args>(args)...));
    }

    template <class Kind>
    Kind* get() const {
        auto it = components.find(kindId<Kind>());
        return it == components.end() ? nullptr : static_cast<Kind*>(it->second);
    }

    template <class Kind>
    std::shared_ptr<Kind> share() const {
        Kind* raw = get<Kind>();
        for (const auto& c : owned_)
            if (c.get() == raw) return std::static_pointer_cast<Kind>(c);
        return nullptr;
    }

    int id;
    std::string name;
    FScene* scene;
    std::map<int, Component*> components;

private:
    std::vector<std::shared_ptr<Component>> owned_;
};
