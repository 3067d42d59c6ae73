/*
 * Turns tilt and engine state into motion and draws the result. tiltBy() marks an axis;
 * integrate() rebuilds the thrust direction from the marked axes, clears the marks and advances
 * position and velocity. sweptStep() wraps that in a contact test and, on a hit, replays the step
 * only up to the contact.
 */
#include "PlayerShip.h"

#include <GL/gl.h>

#include <cmath>

#include "Settings.h"

namespace {
constexpr float kPi = 3.14159265358979f;
}

PlayerShip::PlayerShip(ModelPtr model_, std::unique_ptr<ParticleSystem> exhaust_)
    : model(std::move(model_)), exhaust(std::move(exhaust_))
{
    position = Vec3(0.0f, 5.0f, 0.0f);
}

void PlayerShip::tiltBy(int axis, float d)
{
    float& a = tilt[axis];
    a += d;
    if (a > kMaxTilt)
        a = kMaxTilt;
    else if (a < -kMaxTilt)
        a = -kMaxTilt;
    tilted[axis] = true;
}

// Stops at 0 instead of swinging past it: 0.5 relaxed by 2 gives 0. No axis is marked, so thrust
// keeps its last direction meanwhile.
void PlayerShip::relax(int axis, float d)
{
    float& a = tilt[axis];
    if (a < 0.0f) {
        a += d;
        if (a > 0.0f)
            a = 0.0f;
    } else {
        a -= d;
        if (a < 0.0f)
            a = 0.0f;
    }
}

void PlayerShip::integrate(float t)
{
    Vec3 acc = settings().gravity + Vec3(-tilt[2], tilt[1], tilt[0]);
    if (engineOn && fuel > 0.0f) {
        if (tilted[0] || tilted[2]) {
            Vec3 dir(0.0f, 1.0f, 0.0f);
            if (tilted[0]) {
                // A tilt of 20 gives an angle of 70 degrees, so straight up becomes about (0,
                // 0.94, 0.34).
                const float a = kPi / 2.0f - tilt[0] * kPi / 180.0f;
                const float L = dir.length;
                dir = Vec3(dir.x, std::sin(a) * L, std::cos(a) * L);
            }
            if (tilted[2]) {
                const float b = tilt[2] * kPi / 180.0f + kPi / 2.0f;
                const float P = dir.planarLength;
                dir = Vec3(std::cos(b) * P, std::sin(b) * P, dir.z);
            }
            thrustDirection = dir;
        }
        acc = acc + thrustDirection * thrust;
        tilted[0] = tilted[2] = false;
        // A full tank of 100 lasts 2 units of game time.
        fuel -= 50.0f * t;
        if (fuel < 0.0f)
            fuel = 0.0f;
    }
    acceleration = acc;
    // Must run before velocity changes; the sum equals moving at the new velocity for t. From
    // rest, acc -49 and t 0.1 give -0.49.
    position = (acc * t) * t + (velocity * t + position);
    velocity = velocity + acc * t;
}

int PlayerShip::sweptStep(const ContactSet& set, float q)
{
    previousPosition = position;
    previousVelocity = velocity;
    integrate(q);
    Vec3 D = velocity;
    D.normalise();
    const SweepResult r = sweepPlanes(set, previousPosition, position, D, q, Gate::Craft);
    if (r.taken) {
        // The first pass cleared the tilt marks, but thrustDirection is kept, so the replay flies
        // the same heading.
        position = previousPosition;
        velocity = previousVelocity;
        integrate(r.bestTime);
        // Only an exactly level plane counts as a landing; speed 39 on a slope still returns -1.
        const bool level = r.best.normal.x == 0.0f && r.best.normal.z == 0.0f;
        return velocity.length < kLandingSpeed && level ? 1 : -1;
    }
    return r.lowestY >= position.y ? -1 : 0;
}

void PlayerShip::draw(bool wireframe)
{
    glPushMatrix();
    glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
    glTranslatef(position.x, position.y, position.z);
    glRotatef(tilt[0], 1, 0, 0);
    glRotatef(tilt[1], 0, 1, 0);
    glRotatef(tilt[2], 0, 0, 1);
    glColor3f(0.6f, 0.6f, 0.6f);
    if (model)
        drawModel(*model);
    if (engineOn && fuel != 0.0f && exhaust) {
        // The moves add up, putting the exhausts at x -0.6 and 0.7, and they turn with the craft.
        glTranslatef(-0.6f, 0.65f, 8.0f);
        exhaust->draw();
        glTranslatef(1.3f, 0.0f, 0.0f);
        exhaust->draw();
    }
    glPopMatrix();
}

void PlayerShip::drawCrashed(bool wireframe)
{
    glPushMatrix();
    glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
    glTranslatef(position.x, position.y, position.z);
    glRotatef(tilt[0], 1, 0, 0);
    glRotatef(tilt[1], 0, 1, 0);
    glRotatef(tilt[2], 0, 0, 1);
    glColor3f(0.5f, 0.3f, 0.0f);
    const int stride = nextBreakUpStride();
    if (model && stride > 0)
        drawModelStride(*model, stride);
    glPopMatrix();
}
