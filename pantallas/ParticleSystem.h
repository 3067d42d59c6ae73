// The engine exhaust: a spray of textured, additively blended particles.
// One process-wide array of particles serves every exhaust.
#pragma once

#include <array>

#include "TextureImage.h"

struct Particle {
    bool active = false;
    float life = 0, fade = 0;
    float red = 0, green = 0, blue = 0;
    float x = 0, y = 0, z = 0;
    float xSpeed = 0, ySpeed = 0, zSpeed = 0;
    float xGravity = 0, yGravity = 0, zGravity = 0;
};

constexpr int kParticleCount = 1000;
std::array<Particle, kParticleCount>& particles();

class ParticleSystem {
public:
    ParticleSystem(); // reads "Texturas/Particle.png"
    void draw();

    // The per-draw motion of every particle (no drawing), with rand() as the
    // random source.
    static void respawnAll();
    static void advance(Particle& p);

private:
    TextureImage texture_;
};
