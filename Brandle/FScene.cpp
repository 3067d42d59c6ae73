/*
 * Stores a scene's components by kind and owns its entities, while the component lists hold plain
 * pointers. Scene ids count up from 0, and the collision world is built at the first request for
 * it.
 */
#include "FScene.h"

#include <algorithm>
#include <atomic>

namespace {
std::atomic<int> sceneCounter{0};
}

FScene::FScene() : id(sceneCounter.fetch_add(1)) {}

FScene::~FScene() = default;

int FScene::peekNextId() { return sceneCounter.load(); }

std::string FScene::getName() const {
    std::lock_guard<std::mutex> lock(nameMutex_);
    return name_;
}

void FScene::setName(const std::string& text) {
    std::lock_guard<std::mutex> lock(nameMutex_);
    name_ = text;
}

void FScene::addComponent(int kind, Component* component) { lists_[kind].push_back(component); }

void FScene::removeComponent(int kind, Component* component) {
    auto it = lists_.find(kind);
    if (it == lists_.end()) return;
    auto& list = it->second;
    // Removes every occurrence and keeps the others in order. The map entry stays, so components()
    // then gives an empty list, not null.
    list.erase(std::remove(list.begin(), list.end(), component), list.end());
}

const std::vector<Component*>* FScene::components(int kind) const {
    auto it = lists_.find(kind);
    return it == lists_.end() ? nullptr : &it->second;
}

CollisionWorld& FScene::getCollisionWorld() {
    if (!world_) world_ = std::make_unique<CollisionWorld>();
    return *world_;
}

Entity* FScene::createEntity(const std::string& entityName) {
    entities_.push_back(std::make_unique<Entity>(entityName, this));
    // Entities are allocated one by one, so this pointer stays valid when the vector grows.
    return entities_.back().get();
}
