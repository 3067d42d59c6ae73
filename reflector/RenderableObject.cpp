/*
 * Keeps a scene node's children and its deletion queue. Queued objects stay valid until
 * processRemovals deletes them, and the duplicate check in queueRemoval prevents a second delete
 * of the same pointer.
 */
#include "RenderableObject.h"

#include <algorithm>

void RenderableObject::queueRemoval(RenderableObject* object)
{
    if (!object || std::find(removals.begin(), removals.end(), object) != removals.end())
        return;
    removals.push_back(object);
}

void RenderableObject::processRemovals()
{
    for (RenderableObject* object : removals) {
        auto it = std::find(children.begin(), children.end(), object);
        if (it != children.end())
            children.erase(it);
        // Deleted even when it was not among the children, so queueing an object hands over its
        // ownership.
        delete object;
    }
    removals.clear();
}

RenderableObject* RenderableObject::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    return children[static_cast<size_t>(index)];
}

RenderableObject* RenderableObject::removal(int index) const
{
    if (index < 0 || index >= removalCount())
        return nullptr;
    return removals[static_cast<size_t>(index)];
}
