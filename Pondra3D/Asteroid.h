// A falling rock: it falls under its own gravity with its speed clamped,
// swaps velocities with rocks it touches and is destroyed on the ground.
#pragma once

#include <cstdint>
#include <string>

#include "Vector3.h"

class Model;

class Asteroid {
public:
    static constexpr float kExtentX = 26.0f;
    static constexpr float kExtentY = 19.4f;
    static constexpr float kExtentZ = 23.3f;
    static constexpr float kMaxSpeed = 10.0f;

    Asteroid(Vector3 position, Vector3 velocity, Vector3 scale);

    // All asteroids share one model, imported by the first call.
    void LoadModel(const std::string& path);
    void Update(std::uint32_t ticks);
    void Render();
    // True when the sphere (r, c) reaches this rock's overlap sphere.
    bool Overlaps(float r, Vector3 c) const;
    void GetBoundingSphere(float& r, Vector3& c) const;
    bool IsDestroyed() const { return _destroyed; }
    void SetDestroyed(bool v) { _destroyed = v; }

    // Two touching rocks exchange their directions, each scaled by the
    // ratio of the squared speeds, and are pushed apart along them.
    static void Collide(Asteroid& a, Asteroid& b);

    Vector3 GetPosition() const { return _position; }
    Vector3 GetVelocity() const { return _velocity; }
    void SetVelocity(Vector3 v) { _velocity = v; }
    float GetRadius() const { return _radius; }

    // Frees the shared model (its lists and the imported file).
    static void ReleaseSharedModel();

private:
    Vector3 _position;
    Vector3 _velocity;
    Vector3 _scale;
    Vector3 _centreOffset;
    Model* _model = nullptr;
    std::uint32_t _lastTicks = 0;
    float _radius;
    bool _destroyed = false;
};
