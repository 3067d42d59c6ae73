// A homing enemy: launched 100 units ahead of the ship, flies along +z,
// steers in x and y towards the ship and ends the round when it hits.
#pragma once

#include "KeyboardListener.h"
#include "MouseListener.h"
#include "RenderableObject.h"
#include "Vector3d.h"

#include <GL/gl.h>

#include <array>

class EnemyShip : public RenderableObject, public KeyboardListener, public MouseListener {
public:
    static constexpr double lifetime = 10.0;

    EnemyShip();

    // Puts the enemy in front of the ship; `r` picks the side (rand()).
    void place(int r);
    void update(double dt) override;
    void render() override;
    bool hitsShip() const;

    // Corners E1..E4 (index 0..3) turned by pitch and roll.
    std::array<Vector3d, 4> corners() const;

    Vector3d getPosition() const { return {x, y, z}; }
    void setPosition(float px, float py, float pz) { x = px; y = py; z = pz; }
    const Vector3d& getVelocity() const { return velocity; }
    float getPitch() const { return pitch; }
    float getRoll() const { return roll; }
    float getRollRate() const { return rollRate; }
    double getLife() const { return life; }

    // The texture all enemies share, loaded on first use.
    static GLuint sharedTexture();

private:
    GLuint modelList = 0;
    GLuint texture = 0;
    float x = 0, y = 0, z = 0;
    float yaw = 0, pitch = 0, roll = 0;
    float pitchRate = 0, rollRate = 0;
    Vector3d velocity;
    Vector3d size{4, 2, 6};
    double life = 0;
};
