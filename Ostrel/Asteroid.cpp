#include "Asteroid.h"

#include <cmath>

#include "Random.h"
#include "Vec3.h"

namespace {
// rand % floor(2 v): a rocket within half a unit of the edge would make the
// divisor 0, so it is taken as at least 1 (the asteroid then starts at
// 200 - v and flies as any other).
int spreadAround(double v) {
    double span = std::floor(2 * v);
    if (!(span >= 1))
        span = 1;
    if (span > 1e9)
        span = 1e9;
    return gameRand() % static_cast<int>(span);
}

bool outsideBand(double v) { return v > 1000 || v < 10; }
} // namespace

void spawnAsteroid(double rx, double ry, double rz, Asteroid& a) {
    a.x = spreadAround(rx) - (rx - 200);
    a.z = spreadAround(rz) - (rz - 200);
    a.y = -10;
    if (length(Vec3{rx - a.x, ry + 10, rz - a.z}) < 10)
        a.x += 10;
    if (outsideBand(a.x) || outsideBand(a.z))
        a.y = -10000;
    a.xSpeed = gameRand() % 400 - 200;
    a.ySpeed = gameRand() % 80 + 10;
    a.zSpeed = gameRand() % 400 - 200;
    a.hit = false;
    a.radius = gameRand() % 10 + 1;
}

void updateAsteroid(Asteroid& a, double tMs) {
    if (a.hit)
        return;
    double d = tMs / 1000.0;
    double dx = -0.1 * a.xSpeed * d;
    a.x += a.xSpeed * d + dx * d / 2;
    a.xSpeed += dx;
    double dy = (-5 - 0.1 * a.ySpeed) * d;
    a.y += a.ySpeed * d + dy * d / 2;
    a.ySpeed += dy;
    double dz = -0.1 * a.zSpeed * d;
    a.z += a.zSpeed * d + dz * d / 2;
    a.zSpeed += dz;
    if (outsideBand(a.x) || outsideBand(a.z))
        a.y = -10000;
}

void placeSun(Sun& sun, double lightAngle) {
    double a = lightAngle * kDegToRad;
    sun.x = static_cast<float>(std::cos(a) * 500 + 512);
    sun.y = static_cast<float>(std::fabs(std::sin(a)) * 500);
    sun.z = 662;
}
