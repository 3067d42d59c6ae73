/*
 * Moves the rocket, decides when it has touched ground or an asteroid, and runs its exhaust and
 * crash effect, all as free functions on a shared Rocket. The key functions change thrust, pitch
 * and roll; updateRocket turns these into motion and hands the exhaust its new nozzle point.
 * Either contact test can set frozen, after which steering and physics do nothing and
 * advanceCrashEffect has its turn, until resetRocket. localToWorld places the cone base and tail
 * for physics and contact tests alike.
 */
#include "Rocket.h"

#include <algorithm>
#include <cmath>

#include "Asteroid.h"
#include "HeightField.h"
#include "Random.h"

namespace {
const float kExhaustColours[12][3] = {
    {1, 0.5f, 0.2f}, {1, 0.5f, 0},      {1, 0.7f, 0.2f},    {0.75f, 0.2f, 0.1f},
    {0.8f, 0.3f, 0.1f}, {0.9f, 0.4f, 0.1f}, {0.85f, 0.1f, 0.1f}, {0.5f, 0.1f, 0.1f},
    {0.2f, 0.1f, 0},  {0.2f, 0, 0},     {0.4f, 0, 0.1f},    {1, 0.5f, 0.5f}};

// A further rand() decides the sign: odd is minus.
double withRandomSign(double v) { return gameRand() % 2 ? -v : v; }
} // namespace

std::vector<ExhaustParticle> createExhaust() {
    std::vector<ExhaustParticle> ps(kExhaustParticles);
    for (int i = 0; i < kExhaustParticles; ++i) {
        ExhaustParticle& p = ps[i];
        p.red = kExhaustColours[i % 12][0];
        p.green = kExhaustColours[i % 12][1];
        p.blue = kExhaustColours[i % 12][2];
        // From 0.001 to 0.1 a step, so a life of 1 lasts about 10 to 1000 steps; the added 0.001
        // keeps a particle from living for ever.
        p.fade = static_cast<float>((gameRand() % 100) / 1000.0 + 0.001);
    }
    return ps;
}

// A cone 1.5 long and 1 in radius has a slant of sqrt(1.5^2 + 1^2) = sqrt(3.25), giving about
// 0.832, or 33.7 degrees. Change it together with coneLength and coneRadius.
Rocket::Rocket() : coneCosine(1.5 / std::sqrt(3.25)), exhaust(createExhaust()) {}

void applyThrust(Rocket& r) {
    if (r.fuel <= 0) {
        r.engineOff = true;
        return;
    }
    r.fuel -= 1;
    // The old value is tested, so thrust can end slightly above 5: 4.95 becomes 5.05.
    if (r.thrust < 5)
        r.thrust += r.thrustStep;
    if (r.exhaust.empty())
        r.exhaust = createExhaust();
    r.engineOff = false;
}

void releaseThrust(Rocket& r) {
    if (r.thrust > 0)
        r.thrust = std::max(0.0, r.thrust - r.thrustDecay);
    r.engineOff = true;
}

void pitchUp(Rocket& r) {
    if (r.frozen)
        return;
    if (r.pitch < 0)
        r.pitch = 0;
    else
        r.pitch -= r.arrowStep;
}

void pitchDown(Rocket& r) {
    if (r.frozen)
        return;
    if (r.pitch > 180)
        r.pitch = 180;
    else
        r.pitch += r.arrowStep;
}

void rollRight(Rocket& r) {
    if (r.frozen)
        return;
    if (r.roll > 90)
        r.roll = 90;
    else
        r.roll += r.arrowStep;
}

void rollLeft(Rocket& r) {
    if (r.frozen)
        return;
    if (r.roll < -90)
        r.roll = -90;
    else
        r.roll -= r.arrowStep;
}

namespace {
// Moves v toward `target` by `step`, stopping on it.
double levelToward(double v, double target, double step) {
    // The max and min stop overshoot: 90.1 less 0.2 gives exactly 90, so a levelled rocket does
    // not tremble.
    if (v > target)
        return std::max(target, v - step);
    if (v < target)
        return std::min(target, v + step);
    return v;
}
} // namespace

void updateRocket(Rocket& r, double tMs, double speed, bool arrowPressed) {
    if (r.frozen)
        return;
    r.stepCounter += 1;
    double roll = r.roll * kDegToRad, pitch = r.pitch * kDegToRad;
    // Not a unit vector: upright (roll 0, pitch 90) it is (0, 2, 0), so thrust 2.5 balances the
    // gravity of 5.
    r.thrustDirection = {-std::sin(roll), std::cos(roll) + std::sin(pitch), -std::cos(pitch)};
    double h = speed * tMs / 1000.0;
    double* pos[3] = {&r.position.x, &r.position.y, &r.position.z};
    double* vel[3] = {&r.velocity.x, &r.velocity.y, &r.velocity.z};
    const double dir[3] = {r.thrustDirection.x, r.thrustDirection.y, r.thrustDirection.z};
    for (int k = 0; k < 3; ++k) {
        // Position is moved before velocity because it needs the velocity from the start of the
        // step. With no thrust, drag balances gravity at a fall of 50.
        double a = r.thrust * dir[k] - 0.1 * *vel[k] - (k == 1 ? 5.0 : 0.0);
        *pos[k] += *vel[k] * h + a * h * h / 2;
        *vel[k] += a * h;
    }
    if (r.position.x > 1015 || r.position.x < 10)
        r.velocity.x = -r.velocity.x;
    if (r.position.z > 1015 || r.position.z < 10)
        r.velocity.z = -r.velocity.z;
    // After the move, so the exhaust leaves from the new tail, and before levelling, so it uses
    // the angles that steered this step.
    updateExhaust(r.exhaust, r.engineOff, h, localToWorld(r, 0, 0, r.coneLength + r.bodyLength),
                  r.velocity.x, r.velocity.z);
    if (!arrowPressed) {
        r.pitch = levelToward(r.pitch, 90, r.levellingStep);
        r.roll = levelToward(r.roll, 0, r.levellingStep);
    }
}

// Sizes, step sizes and the exhaust particles keep their values.
void resetRocket(Rocket& r) {
    r.position = {512, 100, 512};
    r.velocity = {0, 0, 0};
    r.thrustDirection = {0, 1, 0};
    r.thrust = 0;
    r.pitch = 90;
    r.roll = 0;
    r.frozen = false;
    r.scale = 1;
    r.grown = true;
    r.fuel = 10000;
    r.engineOff = true;
    r.stepCounter = 0;
    r.judged = false;
}

Vec3 localToWorld(const Rocket& r, double a, double b, double c) {
    double ro = r.roll * kDegToRad, p = r.pitch * kDegToRad;
    // Three turns: roll about z, pitch about x, roll about z again. Upright, (0, 0, 3.5) becomes
    // y2 = -3.5 and z2 = 0, a point 3.5 below the nose. The first turn does not move points on the
    // axis.
    double x1 = a * std::cos(ro) - b * std::sin(ro);
    double y1 = a * std::sin(ro) + b * std::cos(ro);
    double y2 = y1 * std::cos(p) - c * std::sin(p);
    double z2 = y1 * std::sin(p) + c * std::cos(p);
    double x3 = x1 * std::cos(ro) - y2 * std::sin(ro);
    double y3 = x1 * std::sin(ro) + y2 * std::cos(ro);
    return Vec3{x3, y3, z2} + r.position;
}

double pointLineDistance(Vec3 p, Vec3 d, Vec3 q) {
    // Dividing by dot(d, d) lets d have any length but zero; p + d * s is the foot of the
    // perpendicular from q.
    double s = dot(d, q - p) / dot(d, d);
    return length(p + d * s - q);
}

int testTerrainContact(Rocket& r, Vec3 v, const HeightField& field) {
    const Vec3 p = r.position;
    const Vec3 n1 = localToWorld(r, 0, 0, r.coneLength);
    const double dist = length(v - p);
    bool contact = false;
    if (v.y >= p.y - r.coneLength) {
        if (dist == 0) {
            contact = true; // the vertex is at the nose tip itself
        } else {
            // c is the cosine between axis and vertex, dist * c the depth along the axis. Upright,
            // a vertex 1 below and 1 aside has c = 0.707, under 0.832, so it is outside the cone.
            double c = dot(n1 - p, v - p) / (length(n1 - p) * dist);
            if (c >= r.coneCosine && dist * c <= r.coneLength)
                contact = true;
        }
    }
    // The line runs both ways from the nose; the last condition picks the tail side, within
    // sqrt(5) = 2.24 of the point at reach. On the axis that admits depths from about 1.91 to
    // 4.15.
    if (!contact && dist >= r.coneLength && dist <= r.reach &&
        pointLineDistance(p, p - n1, v) <= r.coneRadius &&
        length(localToWorld(r, 0, 0, r.reach) - v) <= std::sqrt(r.bodyLength * r.bodyLength + r.coneRadius * r.coneRadius))
        contact = true;
    // Catches a nose already below a nearby vertex that lies outside both shapes.
    if (!contact && std::hypot(p.x - v.x, p.z - v.z) < 2 && p.y < v.y)
        contact = true;
    if (contact) {
        r.frozen = true;
        r.grown = false;
    }
    if (!r.frozen)
        return 0;
    r.engineOff = true;
    if (!isOverPad(field, std::trunc(p.x), std::trunc(p.z), r.coneRadius))
        return -1;
    // Written as "not less than" so that a NaN speed counts as a crash.
    if (!(length(r.velocity) < 7))
        return -1;
    if (!(std::fabs(r.pitch - 90) < 5))
        return -1;
    return std::fabs(r.roll) < 5 ? 1 : -1;
}

bool testAsteroidHit(Rocket& r, const Asteroid& a) {
    Vec3 n1 = localToWorld(r, 0, 0, r.coneLength);
    if (length(Vec3{a.x, a.y, a.z} - n1) < r.coneRadius + a.radius) {
        r.engineOff = true;
        r.grown = false;
        r.frozen = true;
        return true;
    }
    return false;
}

void updateExhaust(std::vector<ExhaustParticle>& exhaust, bool engineOff, double h, Vec3 nozzle, double vx,
                   double vz) {
    for (ExhaustParticle& p : exhaust) {
        // With the engine off nothing is reborn and life runs below 0; those particles restart
        // together once the engine is on.
        if (p.life > 0 || engineOff) {
            p.x += static_cast<float>(h * p.xSpeed);
            p.y += static_cast<float>(h * p.ySpeed);
            p.z += static_cast<float>(h * p.zSpeed);
            // Fading goes by calls, while the drift above goes by time h.
            p.life -= p.fade;
        } else {
            double dx = (gameRand() % 300) / 1000.0;
            p.x = static_cast<float>(nozzle.x + withRandomSign(dx));
            p.y = static_cast<float>(nozzle.y);
            double dz = (gameRand() % 300) / 1000.0;
            p.z = static_cast<float>(nozzle.z + withRandomSign(dz));
            double sx = (gameRand() % 400) / 100.0;
            p.xSpeed = static_cast<float>(withRandomSign(sx) + vx);
            p.ySpeed = static_cast<float>(-(gameRand() % 100) / 100.0);
            double sz = (gameRand() % 400) / 100.0;
            p.zSpeed = static_cast<float>(withRandomSign(sz) + vz);
            p.life = 1;
        }
    }
}

void advanceCrashEffect(Rocket& r) {
    if (!r.frozen)
        return;
    // At 0.01 a call, shrinking takes about 90 calls and growing back about as many; grown tells
    // the two phases apart at equal scales.
    if (!r.grown) {
        if (r.scale > 0.1)
            r.scale -= r.scaleStep;
        else
            r.grown = true;
    } else if (r.scale < 1) {
        r.scale += r.scaleStep;
    }
}
