// The player's craft: gravity, main engine, fuel, tilt thrusters and side
// pushes, kept inside the map; it heads where the active camera looks.
#pragma once

#include "KeyboardListener.h"
#include "MouseListener.h"
#include "PositionObserver.h"
#include "RenderableObject.h"
#include "Vector3d.h"

#include <GL/gl.h>

#include <array>
#include <vector>

class Ship : public RenderableObject, public KeyboardListener, public MouseListener {
public:
    static constexpr double maxTilt = 0.39269908169872414; // pi / 8

    Ship();
    ~Ship() override;

    void update(double dt) override;
    void render() override;
    void reset();
    void clampToBounds();

    float getX() const { return x; }
    float getY() const { return y; }
    float getZ() const { return z; }
    void setX(float v) { x = v; }
    void setY(float v) { y = v; }
    void setZ(float v) { z = v; }
    Vector3d getPosition() const { return {x, y, z}; }
    const Vector3d& getUp() const { return up; }
    void setUp(const Vector3d& u) { up = u; }
    const Vector3d& getVelocity() const { return velocity; }
    void setVelocity(const Vector3d& v) { velocity = v; }
    double getFuel() const { return fuel; }
    void setFuel(double f) { fuel = f; }
    float getYaw() const { return yaw; }
    float getPitch() const { return pitch; }
    float getRoll() const { return roll; }
    void setPitch(float p) { pitch = p; }
    void setRoll(float r) { roll = r; }
    float getPitchRate() const { return pitchRate; }
    float getRollRate() const { return rollRate; }
    const Vector3d& getSize() const { return size; }
    bool isThrustOn() const { return thrustOn; }
    GLuint getModel() const { return modelList; }
    GLuint getTexture() const { return texture; }
    void setXExtent(double e) { xExtent = e; }
    void setZExtent(double e) { zExtent = e; }
    Vector3d acceleration() const { return force / mass; }

    void addPositionObserver(PositionObserver* observer);
    void notifyObservers();

    // Bottom corners C1..C4 (index 0..3) turned by pitch and roll, no yaw.
    std::array<Vector3d, 4> corners() const;

    // Pitch or roll advanced by its rate, clamped to +-pi/8 and relaxed
    // towards 0 at 0.2 rad/s while the rate is 0 (shared with the enemies).
    static float stepTilt(float angle, float rate, double dt);

    void upPressed() override;
    void upReleased() override;
    void downPressed() override;
    void downReleased() override;
    void rightPressed() override;
    void rightReleased() override;
    void leftPressed() override;
    void leftReleased() override;
    void leftButtonDown() override { thrustOn = true; }
    void leftButtonUp() override { thrustOn = false; }

private:
    GLuint modelList = 0;
    GLuint texture = 0;
    float x = 0, y = 0, z = 0;
    float yaw = 0, pitch = 0, roll = 0;
    Vector3d up;
    std::vector<PositionObserver*> observers;
    float pitchRate = 0, rollRate = 0;
    Vector3d force;
    Vector3d velocity;
    double mass = 100;
    Vector3d size;
    double fuel = 0;
    bool thrustOn = false, leftOn = false, rightOn = false, forwardOn = false, backOn = false;
    double xExtent = 0, zExtent = 0;
};
