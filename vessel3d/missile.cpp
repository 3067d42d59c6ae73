/*
 * Moves a bomb on a terrain where x and y wrap round and z does not. nextframe moves it, damps its
 * speed and steers it, while hit and drawn only read the result. Whatever compares x or y with the
 * craft takes the shorter way round, so X and Y must be the same terrain size in every call.
 */
#include "missile.h"

#include <algorithm>

#include "Fisica.h"
#include "util.h"

namespace vessel3d {

namespace {

// The change of speed that steers toward the craft along one axis of a
// ring of size n: the direct way when it is shorter, else the wrapped way
// (a tie takes the wrapped way).
float steer(float craft, float self, int n)
{
    const float push = accel / tickdiff;
    if (craft > self) {
        // With n = 128, the craft at 120 and the bomb at 10, direct is 110 and wrapped 18, so the
        // push is negative and takes the bomb down through 0.
        float direct = craft - self, wrapped = n - craft + self;
        return wrapped > direct ? push : -push;
    }
    float direct = self - craft, wrapped = craft + n - self;
    return wrapped > direct ? -push : push;
}

float nearestCopy(float craft, float self, int n)
{
    // In that same case 18 <= 110 gives 138, which is 18 past the craft. The result may lie
    // outside the terrain, so it suits drawing, not storing.
    if (craft > self && n - craft + self <= craft - self)
        return self + n;
    if (!(craft > self) && craft + n - self <= self - craft)
        return self - n;
    return self;
}

float ringDistance(float a, float b, int n)
{
    // One of the two remainders is the way up and the other the way down, so the order of a and b
    // does not matter.
    float d = a - b;
    return std::min(ufmod(d, n), ufmod(-d, n));
}

} // namespace

missile::missile(int X, int Y)
{
    position.x = random() * X;
    position.y = random() * Y;
    position.z = 0;
    speed.x = random() * 10;
    speed.y = random() * 10;
    speed.z = random() * 10;
}

void missile::nextframe(const shipdata& craft, int X, int Y)
{
    position.x = ufmod(position.x + speed.x * 0.3f / tickdiff, X);
    position.y = ufmod(position.y + speed.y * 0.3f / tickdiff, Y);
    position.z = position.z + speed.z * 0.3f / tickdiff;
    speed.x *= deaccel;
    speed.y *= deaccel;
    // The vertical pull grows with the gap in height, unlike the fixed push of steer.
    speed.z += (craft.position.z - position.z) / tickdiff;
    speed.z *= vdeaccel;
    speed.x += steer(craft.position.x, position.x, X);
    speed.y += steer(craft.position.y, position.y, Y);
}

bool missile::hit(const shipdata& craft, int X, int Y) const
{
    float dx = ringDistance(position.x, craft.position.x, X);
    float dy = ringDistance(position.y, craft.position.y, Y);
    float dz = position.z - craft.position.z;
    float reach = craft.size.radius + diameter / 2;
    // Comparing squares avoids a square root; exact contact is not a hit.
    return reach * reach > dx * dx + dy * dy + dz * dz;
}

Vec3f missile::drawn(const shipdata& craft, int X, int Y) const
{
    return {nearestCopy(craft.position.x, position.x, X), nearestCopy(craft.position.y, position.y, Y), position.z};
}

} // namespace vessel3d
