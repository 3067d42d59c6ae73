// Swept contact against small sets of planes: the craft against the
// terrain vertices around it, a pellet against the box around the craft.
#pragma once

#include <cstddef>
#include <vector>

#include "Vec3.h"

// Everything swept against a contact set starts with these four vectors.
struct MovingBody {
    Vec3 position;
    Vec3 previousPosition;
    Vec3 velocity;
    Vec3 previousVelocity;
};

struct ContactPlane {
    Vec3 point;
    Vec3 normal;         // not necessarily of unit length
    float extent = 0.0f; // half the side of the square or cube it is considered in
};

class ContactSet {
public:
    explicit ContactSet(int capacity);

    void clear() { count_ = 0; }
    // Appends a plane; false (and nothing added) when the set is full.
    bool add(const ContactPlane& plane);
    int count() const { return count_; }
    int capacity() const { return static_cast<int>(planes_.size()); }
    const ContactPlane& operator[](int i) const { return planes_[static_cast<size_t>(i)]; }

    MovingBody* body = nullptr; // the body that moves against the planes

private:
    std::vector<ContactPlane> planes_;
    int count_ = 0;
};

enum class Gate {
    Craft,  // origin within the plane's square in x and z, or the plane at or above it
    Pellet, // origin within the plane's cube
};

// Crossing of the ray O + tD with a plane. On a hit returns true with the
// distance t and the plane's normal.
bool planeCrossing(const Vec3& D, const ContactPlane& plane, const Vec3& O, Gate gate,
                   float& t, Vec3& normal);

struct SweepResult {
    bool taken = false;      // some plane is crossed within the step
    float bestTime = 10000.0f;
    ContactPlane best;
    bool anyPlane = false;   // the set was not empty
    float lowestY = 0.0f;    // lowest plane point y (0 for an empty set)
};

// Finds the plane crossed first within game time q by a body that moved
// from `from` to `to` along direction D. A body that did not move (or whose
// direction is not a number) crosses nothing; the lowest plane is still found.
SweepResult sweepPlanes(const ContactSet& set, const Vec3& from, const Vec3& to, const Vec3& D,
                        float q, Gate gate);
