// The attacker: a red copy of the craft that circles it and fires pellets
// at the point it circles.
#pragma once

#include <functional>
#include <vector>

#include "Contact.h"
#include "ModelDrawing.h"
#include "Vec3.h"

struct Pellet : MovingBody {
    float radius = 0.05f;
    bool hit = false;
};

class Attacker {
public:
    using RandomSource = std::function<int()>;

    // target: the position it circles. Model may be left out; the random
    // source defaults to rand().
    Attacker(const Vec3& target, ModelPtr model = nullptr, RandomSource random = nullptr);

    void update(float q);
    void draw();

    // Pellet boxes around the craft position, one contact set per pellet in use.
    void fillPelletBoxes(std::vector<ContactSet>& sets, const Vec3& craft);
    // Sweeps one pellet over game time q; 1 when it crossed a plane of its box.
    static int pelletSweptStep(Pellet& pellet, const ContactSet& set, float q);

    const Vec3& target;
    Vec3 position;
    ModelPtr model;
    std::vector<Pellet> pellets; // oldest first
    float elevation = 0.0f;
    float azimuth;
    float sinElevation, cosElevation, sinAzimuth, cosAzimuth;
    bool rising = true;
    float fireInterval = 0.05f;
    float fireTimer = 0.0f;
    int pelletLimit = 50;

private:
    RandomSource random_;
};

constexpr float kElevationTop = 0.77539814f; // the float nearest pi/4 - 0.01
