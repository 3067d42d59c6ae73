/*
 * Numbers entities from 1 with an atomic counter, so ids stay distinct across threads.
 */
#include "Entity.h"

#include <atomic>

namespace {
std::atomic<int> entityCounter{1};
}

Entity::Entity(std::string name_, FScene* scene_)
    : id(entityCounter.fetch_add(1)), name(std::move(name_)), scene(scene_) {}

Entity::~Entity() = default;
