// A node of the scene: updated and drawn once per frame, with children in
// insertion order and a queue of children to delete.
#pragma once

#include <vector>

class RenderableObject {
public:
    virtual ~RenderableObject() = default; // children are not freed here
    virtual void update(double dt) = 0;
    virtual void render() = 0;

    void addChild(RenderableObject* child) { children.push_back(child); }
    // Appends unless null or already queued.
    void queueRemoval(RenderableObject* object);
    // Takes each queued object out of the children and deletes it.
    void processRemovals();

    int childCount() const { return static_cast<int>(children.size()); }
    RenderableObject* child(int index) const;
    int removalCount() const { return static_cast<int>(removals.size()); }
    RenderableObject* removal(int index) const;
    void clearRemovals() { removals.clear(); }

protected:
    std::vector<RenderableObject*> children;
    std::vector<RenderableObject*> removals;
};
