/*
 * Advances the craft by fixed steps and turns thrust into changes of speed. The thrust handlers
 * touch only speed and fuel; nextframe then carries the speed into the position. Horizontal thrust
 * takes its direction from camera.at, so turning the camera also turns the steering.
 */
#include "shipdata.h"

#include <cmath>

#include "Fisica.h"
#include "util.h"

namespace vessel3d {

shipdata::shipdata(const Settings& s)
{
    position = {s.defaultxpos, s.defaultypos, s.defaultzpos};
    speed = {s.defaultxspeed, s.defaultyspeed, s.defaultzspeed};
    camera.at = s.defaultatcam;
    camera.az = s.defaultazcam;
    camera.dist = s.defaultdistcam;
    game.fuel = static_cast<float>(s.defaultfuel);
    size.height = s.shipheight;
    size.radius = s.shipradius;
}

void shipdata::nextframe(int X, int Y)
{
    position.x = ufmod(position.x + speed.x / tickdiff, X);
    position.y = ufmod(position.y + speed.y / tickdiff, Y);
    position.z = position.z + speed.z / tickdiff;
    speed.x *= deaccel;
    speed.y *= deaccel;
    // Only a climb is damped; a fall keeps gaining speed.
    if (speed.z > 0)
        speed.z *= vdeaccel;
    speed.z -= G / (tickdiff * tickdiff);
}

bool shipdata::speedbelowthreshold() const
{
    // x and y are judged together: 0.8 along both gives 1.28 and fails, though each alone would
    // pass.
    return speed.x * speed.x + speed.y * speed.y < 1.0f && speed.z * speed.z < 1.0f;
}

namespace {

const float halfPi = 1.5707963267948966f;

void push(shipdata& s, float angle, float sign)
{
    if (s.game.fuel > 0) {
        s.speed.x += sign * std::cos(angle) * accel / tickdiff;
        s.speed.y += sign * std::sin(angle) * accel / tickdiff;
    }
    s.game.fuel -= 1;
}

} // namespace

void moverup(shipdata& s)
{
    // Spent before the test, unlike in push: with 2 units left there is no lift, while an arrow
    // still pushes on its last unit.
    s.game.fuel -= 2;
    if (s.game.fuel > 0)
        s.speed.z += vaccel / tickdiff;
}

void moverade(shipdata& s) { push(s, s.camera.at, -1); }
void moveratr(shipdata& s) { push(s, s.camera.at, +1); }
void moverder(shipdata& s) { push(s, s.camera.at - halfPi, -1); }
void moverizq(shipdata& s) { push(s, s.camera.at - halfPi, +1); }

} // namespace vessel3d
