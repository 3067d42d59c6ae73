/*
 * Finds where a moving point meets a small set of planes. A ContactSet has fixed storage that is
 * refilled after clear, sweepPlanes walks it, and planeCrossing decides for one plane whether the
 * gate admits it and how far away it is. The sweep turns that distance into game time and keeps
 * the earliest.
 */
#include "Contact.h"

#include <cmath>

ContactSet::ContactSet(int capacity) : planes_(static_cast<size_t>(capacity > 0 ? capacity : 0)) {}

bool ContactSet::add(const ContactPlane& plane)
{
    if (count_ >= capacity())
        return false;
    planes_[static_cast<size_t>(count_++)] = plane;
    return true;
}

bool planeCrossing(const Vec3& D, const ContactPlane& plane, const Vec3& O, Gate gate,
                   float& t, Vec3& normal)
{
    const Vec3& P = plane.point;
    const Vec3& N = plane.normal;
    const float e = plane.extent;
    const float d = D.dot(N);
    // A path almost parallel to the plane is rejected before the division by d below.
    if (d > -1e-8f && d < 1e-8f)
        return false;
    if (gate == Gate::Craft) {
        const bool inside = P.x - e < O.x && O.x < P.x + e && P.z - e < O.z && O.z < P.z + e;
        if (!inside && !(P.y >= O.y))
            return false;
    } else {
        const bool inside = P.x - e < O.x && O.x < P.x + e && P.z - e < O.z && O.z < P.z + e &&
                            P.y - e < O.y && O.y < P.y + e;
        if (!inside)
            return false;
    }
    // The normal's length cancels out here, so it need not be 1.
    const float dist = (P - O).dot(N) / d;
    if (dist < -1e-8f)
        return false;
    t = dist;
    normal = N;
    return true;
}

SweepResult sweepPlanes(const ContactSet& set, const Vec3& from, const Vec3& to, const Vec3& D,
                        float q, Gate gate)
{
    SweepResult r;
    const float L = (from - to).length;
    const bool moved = L > 0.0f && std::isfinite(L) && std::isfinite(D.x) && std::isfinite(D.y) &&
                       std::isfinite(D.z) && (D.x != 0.0f || D.y != 0.0f || D.z != 0.0f);
    for (int i = 0; i < set.count(); ++i) {
        const ContactPlane& plane = set[i];
        // This comes before the movement test so that a resting body still gets the lowest point.
        if (!r.anyPlane || plane.point.y < r.lowestY) {
            r.lowestY = plane.point.y;
            r.anyPlane = true;
        }
        if (!moved)
            continue;
        float t = 0.0f;
        Vec3 N;
        if (!planeCrossing(D, plane, from, gate, t, N))
            continue;
        // Distance becomes time, given a unit D: with q = 0.02, L = 4 and t = 1, c is 0.005.
        const float c = q * t / L;
        // On equal times the later plane wins. A body already on a plane counts as crossing it
        // unless it moves along the normal, away from it.
        if (r.bestTime >= c && c <= q + 1e-8f && (t > 1e-8f || D.dot(N) <= 1e-8f)) {
            r.bestTime = c;
            r.best = plane;
            r.taken = true;
        }
    }
    return r;
}
