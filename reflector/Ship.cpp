/*
 * Turns input into flight: the key and mouse handlers set only flags and tilt rates, and update
 * applies them each step as tilt, force, velocity and position, in that order. The extents must be
 * set before reset, which derives the start position from them. update clamps the position before
 * it moves the spotlight and tells the observers, so both get the final place. World reads
 * corners, up, velocity and fuel to judge contact and landing.
 */
#include "Ship.h"

#include "CameraManager.h"
#include "EventHandler.h"
#include "LightingManager.h"
#include "ModelManager.h"
#include "Settings.h"
#include "TextureManager.h"

#include <algorithm>
#include <cmath>

Ship::Ship()
{
    EventHandler::getInstance()->addKeyboardListener(this);
    EventHandler::getInstance()->addMouseListener(this);
    addPositionObserver(CameraManager::getInstance());
    modelList = ModelManager::getInstance()->getModel(0);
    TextureManager::getInstance()->loadTexture("x.png", &texture);
}

Ship::~Ship()
{
    EventHandler::getInstance()->removeKeyboardListener(this);
    EventHandler::getInstance()->removeMouseListener(this);
}

// Fuel of 2000 at 100 per second gives 20 seconds of thrust. Until this has run, size is zero and
// corners() returns the centre four times.
void Ship::reset()
{
    x = y = z = 0;
    yaw = pitch = roll = 0;
    fuel = 2000;
    velocity = Vector3d();
    thrustOn = leftOn = rightOn = forwardOn = backOn = false;
    mass = 100;
    force = Vector3d();
    up = Vector3d(0, 1, 0);
    size = Vector3d(4, 2, 6);
    x = static_cast<float>(xExtent / 2);
    y = 200;
    z = static_cast<float>(zExtent);
}

float Ship::stepTilt(float angle, float rate, double dt)
{
    double a = angle + dt * rate;
    a = std::clamp(a, -maxTilt, maxTilt);
    // Levels out only while no rate is set; max and min stop at 0, so a step cannot swing past it:
    // with dt 0.1, an angle of 0.1 becomes 0.08 and 0.01 becomes 0.
    if (rate == 0.0f) {
        const double relax = 0.2 * dt;
        if (a > 0)
            a = std::max(0.0, a - relax);
        else if (a < 0)
            a = std::min(0.0, a + relax);
    }
    return static_cast<float>(a);
}

void Ship::update(double dt)
{
    yaw = static_cast<float>(CameraManager::getInstance()->getActiveCamera()->getYaw());
    pitch = stepTilt(pitch, pitchRate, dt);
    roll = stepTilt(roll, rollRate, dt);

    up = Vector3d(0, 1, 0);
    up.rotateZ(roll);
    up.rotateX(pitch);
    up.rotateY(yaw);

    force = Vector3d(0, -19.6, 0) * mass;
    if (thrustOn && fuel > 0) {
        fuel = std::max(0.0, fuel - 100 * dt);
        force += up * 3000 * 2;
    }

    const double c = std::cos(yaw), s = std::sin(yaw);
    if (leftOn)
        force += Vector3d(-5000 * c, 0, -5000 * s);
    if (rightOn)
        force += Vector3d(5000 * c, 0, 5000 * s);
    if (backOn)
        force += Vector3d(-5000 * s, 0, 5000 * c);
    if (forwardOn)
        force += Vector3d(5000 * s, 0, -5000 * c);

    // The 0.5 halves the acceleration: gravity's 19.6 acts as 9.8, and upright thrust, 6000 / 100
    // - 19.6 = 40.4, climbs at 20.2.
    velocity += (force / mass) * dt * 0.5;
    if (!leftOn && !rightOn && !backOn && !forwardOn) {
        velocity.x *= 1 - 0.5 * dt;
        velocity.z *= 1 - 0.5 * dt;
    }
    // Caps the climb only; falling has no limit here.
    velocity.y = std::min(velocity.y, 49.0);

    x = static_cast<float>(x + velocity.x * dt);
    y = static_cast<float>(y + velocity.y * dt);
    z = static_cast<float>(z + velocity.z * dt);
    clampToBounds();

    LightingManager::getInstance()->setSpotPosition({x, y - size.y / 2, z});
    LightingManager::getInstance()->setSpotYaw(-yaw);
    notifyObservers();
}

void Ship::clampToBounds()
{
    // With an extent of 2000 and a width of 4, x stays within 500 to 1498.
    x = static_cast<float>(std::max(500.0, std::min(static_cast<double>(x), xExtent - size.x / 2 - 500)));
    z = static_cast<float>(std::max(500.0, std::min(static_cast<double>(z), zExtent - size.z / 2 - 500)));
}

void Ship::addPositionObserver(PositionObserver* observer)
{
    if (observer)
        observers.push_back(observer);
}

void Ship::notifyObservers()
{
    for (PositionObserver* observer : observers)
        observer->positionChanged(x, y, z);
}

std::array<Vector3d, 4> Ship::corners() const
{
    const double w = size.x / 2, h = size.y / 2, d = size.z / 2;
    // The order matters: World::landingAllowed compares the ground under indices 2 and 3, 3 and 1,
    // 1 and 0, which are neighbouring corners.
    std::array<Vector3d, 4> c = {Vector3d(w, -h, d), Vector3d(-w, -h, d), Vector3d(w, -h, -d),
                                 Vector3d(-w, -h, -d)};
    for (Vector3d& corner : c) {
        corner.rotateX(pitch);
        corner.rotateZ(roll);
        corner += getPosition();
    }
    return c;
}

void Ship::upPressed() { forwardOn = true; pitchRate = -0.2f; }
void Ship::upReleased() { forwardOn = false; pitchRate = 0; }
void Ship::downPressed() { backOn = true; pitchRate = 0.2f; }
void Ship::downReleased() { backOn = false; pitchRate = 0; }
void Ship::rightPressed() { rightOn = true; rollRate = -0.2f; }
void Ship::rightReleased() { rightOn = false; rollRate = 0; }
void Ship::leftPressed() { leftOn = true; rollRate = 0.2f; }
void Ship::leftReleased() { leftOn = false; rollRate = 0; }

void Ship::render()
{
    const double deg = 180.0 / M_PI;
    glPushMatrix();
    glTranslatef(x, y, z);
    if (Settings::getInstance()->getFlightSimView()) {
        glRotated(-yaw * deg, 0, 1, 0);
        glRotated(pitch * deg, 1, 0, 0);
        glRotated(roll * deg, 0, 0, 1);
    } else {
        // The model keeps its heading here, so the tilt axes are turned by yaw instead: pitch goes
        // about the direction of the right push, roll about that of the backward push.
        glRotated(pitch * deg, std::cos(yaw), 0, std::sin(yaw));
        glRotated(roll * deg, std::sin(-yaw), 0, std::cos(-yaw));
    }
    glRotated(-90, 1, 0, 0);
    glRotated(-90, 0, 0, 1);
    glBindTexture(GL_TEXTURE_2D, texture);
    glCallList(modelList);
    glPopMatrix();
}
