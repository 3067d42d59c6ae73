// The player's rocket: it hangs from its nose (the position), with the cone,
// body and fins behind it along its local z axis; pitch 90 points that axis
// straight down, so an upright rocket stands on its tail 3.5 below the nose.
#pragma once

#include <cstdint>
#include <vector>

#include "Vec3.h"

struct HeightField;
struct Asteroid;

// One of the 800 small spheres of the exhaust.
struct ExhaustParticle {
    float life = 0, fade = 0;
    float red = 0, green = 0, blue = 0;
    float x = 0, y = 0, z = 0;
    float xSpeed = 0, ySpeed = 0, zSpeed = 0;
};

constexpr int kExhaustParticles = 800;

struct Rocket {
    std::int32_t stepCounter = 0;
    double arrowStep = 0.5;       // degrees per frame of an arrow key
    double levellingStep = 0.2;   // degrees per frame of self-levelling
    Vec3 position{512, 50, 512};  // the nose tip
    Vec3 velocity{0, 0, 0};       // units per second
    Vec3 thrustDirection{0, 1, 0};
    double thrust = 0;            // acceleration, 0..5
    double thrustStep = 0.1;
    double thrustDecay = 0.15;
    double pitch = 90;            // degrees; 90 upright, 0..180 by the keys
    double roll = 0;              // degrees; -90..90 by the keys
    double coneCosine;            // cosine of the cone's half angle, 1.5 / sqrt(3.25)
    bool frozen = false;          // first contact: no more physics or steering
    double scale = 1.0;           // drawing scale of the crash effect
    double scaleStep = 0.01;
    bool grown = true;            // false while the crash effect shrinks the rocket
    std::int32_t fuel = 10000;    // one unit per frame of thrust
    std::vector<ExhaustParticle> exhaust;
    bool engineOff = true;
    double coneLength = 1.5;      // nose tip to cone base
    double bodyLength = 2;        // cone base to tail
    double reach = 4.15;          // contact reach along the axis
    double coneRadius = 1;
    double tailRadius = 0.5;
    double finHeight = 1.3;
    // Set once a contact has been judged; a judged rocket is not judged
    // again (it would score its landing or crash a second time) until reset.
    bool judged = false;

    Rocket(); // createRocket: the fields above and the exhaust
};

// The exhaust particles with their colours and fades.
std::vector<ExhaustParticle> createExhaust();

// A frame with Space held: fuel - 1 and thrust + 0.1 (below 5) while fuel
// lasts; with no fuel the engine is off but the thrust stays.
void applyThrust(Rocket& r);
// A frame without Space: thrust - 0.15 down to 0, engine off.
void releaseThrust(Rocket& r);

// Arrow keys, one frame each; nothing while frozen. A value already past
// its limit is set to the limit instead of stepping.
void pitchUp(Rocket& r);    // pitch - 0.5, limit 0
void pitchDown(Rocket& r);  // pitch + 0.5, limit 180
void rollRight(Rocket& r);  // roll + 0.5, limit 90
void rollLeft(Rocket& r);   // roll - 0.5, limit -90

// One physics step of t milliseconds at the game's speed factor: gravity 5
// down, drag 0.1 x velocity, thrust along (-sin roll, cos roll + sin pitch,
// -cos pitch); x and z velocities turn back outside 10..1015; the exhaust
// moves; without an arrow key this frame, pitch and roll level by 0.2.
void updateRocket(Rocket& r, double tMs, double speed, bool arrowPressed);

// Back to the start of a round: (512, 100, 512), at rest, upright, full.
void resetRocket(Rocket& r);

// A point of the rocket's frame (a, b, c) in the world.
Vec3 localToWorld(const Rocket& r, double a, double b, double c);

// Distance of Q from the line through P along D (D not zero).
double pointLineDistance(Vec3 p, Vec3 d, Vec3 q);

// Tests one terrain vertex against the cone, body and footprint; 1 landed,
// -1 crashed, 0 no contact. A rocket already frozen is judged at once.
int testTerrainContact(Rocket& r, Vec3 v, const HeightField& field);

// True when the asteroid touches the cone base; freezes the rocket.
bool testAsteroidHit(Rocket& r, const Asteroid& a);

// The exhaust: live particles (or all with the engine off) drift and fade;
// dead ones with the engine on are born again at the nozzle Z.
void updateExhaust(std::vector<ExhaustParticle>& exhaust, bool engineOff, double h, Vec3 nozzle,
                   double vx, double vz);

// The crash effect, one step per drawing while frozen: shrink to 0.1, then
// grow back to 1.
void advanceCrashEffect(Rocket& r);
