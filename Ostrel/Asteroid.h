// The 35 asteroids thrown up from below round the rocket, falling back under
// gravity 5 and drag 0.1, and the sun that circles with the light.
#pragma once

constexpr int kAsteroidCount = 35;

struct Asteroid {
    double x = 0, y = 0, z = 0;
    double xSpeed = 0, ySpeed = 0, zSpeed = 0;
    double radius = 1;
    bool hit = false; // touched the rocket: stays where it is
};

struct Sun {
    unsigned texture = 0;
    float x = 0, y = 0, z = 0;
};

// A new asteroid round the rocket at (rx, ry, rz): x = rand % floor(2 rx)
// - (rx - 200), z likewise, y -10; one starting closer than 10 to the
// rocket moves 10 along x; one outside 10..1000 in x or z waits at y -10000
// until it is spawned again. Speeds (rand % 400 - 200, rand % 80 + 10,
// rand % 400 - 200), radius rand % 10 + 1.
void spawnAsteroid(double rx, double ry, double rz, Asteroid& a);

// Flight over t milliseconds (not scaled by the speed setting); nothing
// once it hit the rocket. Leaving 10..1000 in x or z parks it at -10000.
void updateAsteroid(Asteroid& a, double tMs);

// Where the sun stands for the light angle a (degrees).
void placeSun(Sun& sun, double lightAngle);
