// The player's craft: tilted about x and z, fired along its axis, integrated
// over game time and swept against the terrain planes around it.
#pragma once

#include <memory>

#include "Contact.h"
#include "ModelDrawing.h"
#include "ParticleSystem.h"
#include "Vec3.h"

class PlayerShip : public MovingBody {
public:
    // Model and exhaust may be left out (the flight alone needs neither).
    explicit PlayerShip(ModelPtr model = nullptr, std::unique_ptr<ParticleSystem> exhaust = nullptr);

    void tiltBy(int axis, float d); // clamps to -20..20 degrees, marks the axis
    void relax(int axis, float d);  // brings the angle d closer to 0
    void integrate(float t);
    // Integrates over game time q against the set; 0 flying, 1 landed, -1 crashed.
    int sweptStep(const ContactSet& set, float q);

    void draw(bool wireframe);        // flying or landed
    void drawCrashed(bool wireframe); // the break-up drawing

    Vec3 acceleration;
    float thrust = 200.0f;
    Vec3 thrustDirection{0.0f, 1.0f, 0.0f};
    bool engineOn = false;
    float tilt[3] = {0.0f, 0.0f, 0.0f}; // degrees about x, y, z
    ModelPtr model;
    bool tilted[3] = {false, false, false};
    float fuel = 100.0f;
    std::unique_ptr<ParticleSystem> exhaust;
};

constexpr float kMaxTilt = 20.0f;
constexpr float kLandingSpeed = 40.0f;
