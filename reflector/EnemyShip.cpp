/*
 * Runs an enemy from launch to removal. place() sets it ahead of the ship with a fixed z speed,
 * then each update() steers x and y towards the ship, ages the enemy and tests for contact. A hit
 * sets the lost state and takes 200 points. The enemy never deletes itself but asks the world
 * through queueRemoval(), so it should be added to the world before place() is called.
 */
#include "EnemyShip.h"

#include "CameraManager.h"
#include "Ground.h"
#include "ModelManager.h"
#include "Pondra.h"
#include "Ship.h"
#include "TextureManager.h"
#include "World.h"

#include <cmath>

// The result of the first load is kept for good, even if it is 0; later calls do not try again.
GLuint EnemyShip::sharedTexture()
{
    static GLuint texture = [] {
        GLuint name = 0;
        TextureManager::getInstance()->loadTexture("tie.png", &name);
        return name;
    }();
    return texture;
}

EnemyShip::EnemyShip()
{
    modelList = ModelManager::getInstance()->getModel(1);
    texture = sharedTexture();
}

void EnemyShip::place(int r)
{
    World* world = World::getInstance();
    const Ship* ship = world->getShip();
    yaw = pitch = roll = 0;
    // Relative to the ship's speed at launch: with the ship at -50 the enemy gets -20, so the gap
    // of 100 closes at 30 a second while the ship holds that speed.
    velocity = Vector3d(0, 0, ship->getVelocity().z + 30);
    pitchRate = 0.2f;
    rollRate = 0;
    life = 0;
    size = Vector3d(4, 2, 6);
    x = ship->getX();
    y = ship->getY();
    z = ship->getZ() - 100;
    // Remainder 0 starts 30 units to the -x side, 1 straight ahead and 2 to the +x side; r = 7
    // gives 1.
    if (r % 3 == 0)
        x -= 30;
    else if (r % 3 == 2)
        x += 30;
    // A start at or below the ground's height is given up at once.
    const Ground* ground = world->getGround();
    if (ground && ground->heightAt(x, z) >= y)
        world->queueRemoval(this);
}

void EnemyShip::update(double dt)
{
    World* world = World::getInstance();
    const Ship* ship = world->getShip();
    yaw = static_cast<float>(CameraManager::getInstance()->getActiveCamera()->getYaw());
    pitch = Ship::stepTilt(pitch, pitchRate, dt);
    roll = Ship::stepTilt(roll, rollRate, dt);

    const double dx = std::fabs(x - ship->getX());
    // Speed falls off within 30 units: 15 away gives 0.5, so 30 a second instead of 60. Inside
    // about 2 units the sideways speed is zero, which keeps the enemy from swinging around the
    // ship's x.
    const double ux = dx > 30 ? 1.0 : dx / 30;
    if (x <= ship->getX() - 2) {
        velocity.x = 60 * ux;
        rollRate = -0.2f;
    } else if (x > ship->getX() + 2) {
        velocity.x = -60 * ux;
        rollRate = 0.2f;
    } else {
        velocity.x = 0;
        rollRate = 0;
    }

    const double dy = std::fabs(y - ship->getY());
    // The same scheme for height, with full speed from 20 units: 10 away gives 50 a second.
    const double uy = dy > 20 ? 1.0 : dy / 20;
    if (y <= ship->getY() - 2)
        velocity.y = 100 * uy;
    else if (y > ship->getY() + 2)
        velocity.y = -100 * uy;
    else
        velocity.y = 0;

    x = static_cast<float>(x + velocity.x * dt);
    y = static_cast<float>(y + velocity.y * dt);
    z = static_cast<float>(z + velocity.z * dt);

    life += dt;
    if (life > lifetime)
        world->queueRemoval(this);

    if (hitsShip()) {
        world->setState(World::lost);
        Pondra::getInstance()->setScore(Pondra::getInstance()->getScore() - 200);
    }
}

std::array<Vector3d, 4> EnemyShip::corners() const
{
    const double w = size.x / 2, d = size.z / 2;
    std::array<Vector3d, 4> c = {Vector3d(w, 0, d), Vector3d(-w, 0, d), Vector3d(w, 0, -d),
                                 Vector3d(-w, 0, -d)};
    // Turned about the enemy's own centre first and moved afterwards; the other order would swing
    // the corners around the world's origin. Yaw is left out.
    for (Vector3d& corner : c) {
        corner.rotateX(pitch);
        corner.rotateZ(roll);
        corner += getPosition();
    }
    return c;
}

// Compares x and z ranges using opposite corners, and needs the ship's corners in the same order
// as corners(). Touching edges count as a hit, as do centres exactly 2 apart in height.
bool EnemyShip::hitsShip() const
{
    const Ship* ship = World::getInstance()->getShip();
    const auto c = ship->corners();
    const auto e = corners();
    const Vector3d &c1 = c[0], &c2 = c[1], &c4 = c[3];
    const Vector3d &e1 = e[0], &e2 = e[1], &e4 = e[3];
    return e1.x >= c4.x && c1.x >= e4.x && std::fabs(y - ship->getY()) <= 2 && e2.z >= c4.z &&
           c2.z >= e4.z;
}

void EnemyShip::render()
{
    const double deg = 180.0 / M_PI;
    glPushMatrix();
    glTranslatef(x, y, z);
    // The tilt axes turn with the yaw: at yaw 0 pitch is about x and roll about z.
    glRotated(pitch * deg, std::cos(yaw), 0, std::sin(yaw));
    glRotated(roll * deg, std::sin(-yaw), 0, std::cos(-yaw));
    // OpenGL applies the last call to the vertices first, so these two quarter turns orient the
    // model before it is tilted and moved.
    glRotated(-90, 1, 0, 0);
    glRotated(90, 0, 0, 1);
    glBindTexture(GL_TEXTURE_2D, texture);
    glCallList(modelList);
    glPopMatrix();
}
