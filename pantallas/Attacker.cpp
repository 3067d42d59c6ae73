/*
 * Moves an enemy on a sphere of radius 10 around a point it holds by reference, and fires pellets
 * from there at that point. A random draw sets the speed of each turn in update, which also moves
 * the pellets and may drop the oldest. After that, fillPelletBoxes builds planes around the craft
 * for the current list, and pelletSweptStep tests a pellet against its own set. A pellet marked as
 * hit is no longer drawn.
 */
#include "Attacker.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdlib>

namespace {
constexpr float kPi = 3.14159265358979f;
}

// The target is kept as a reference, so the caller's Vec3 must outlive this object; later moves of
// it are followed without a call. An empty random source is replaced by rand().
Attacker::Attacker(const Vec3& target_, ModelPtr model_, RandomSource random)
    : target(target_), model(std::move(model_)), azimuth(kPi / 2.0f),
      random_(random ? std::move(random) : RandomSource([] { return std::rand(); }))
{
    sinElevation = std::sin(elevation);
    cosElevation = std::cos(elevation);
    sinAzimuth = std::sin(azimuth);
    cosAzimuth = std::cos(azimuth);
    pellets.reserve(static_cast<size_t>(pelletLimit));
}

void Attacker::update(float q)
{
    // With a non-negative source, e is 0 to 9 and h is 0 to 4. One draw drives both angles: 7
    // lowers the azimuth by 7q and shifts the elevation by 3q.
    const int e = random_() % 10;
    const int h = e / 2;
    if (rising)
        elevation += static_cast<float>(h) * q;
    else
        elevation -= static_cast<float>(h) * q;
    if (elevation >= kPi / 4.0f) {
        rising = false;
        // The restart value lies 0.01 below the turning point, so the next falling step does not
        // trigger this branch again.
        elevation = kElevationTop;
    } else if (elevation <= 0.0f) {
        elevation = 0.0f;
        rising = true;
    }
    sinElevation = std::sin(elevation);
    cosElevation = std::cos(elevation);
    azimuth -= q * static_cast<float>(e);
    sinAzimuth = std::sin(azimuth);
    cosAzimuth = std::cos(azimuth);

    // This has unit length, so the position is 10 units from the target and a shot's velocity has
    // length 10.
    const Vec3 dir(cosElevation * cosAzimuth, sinElevation, cosElevation * sinAzimuth);
    position = target + dir * 10.0f;
    fireTimer += q;
    for (Pellet& p : pellets)
        p.position = p.position + (p.velocity * q) * 5.0f;

    if (fireInterval <= fireTimer) {
        // Time beyond the interval is dropped, and one call fires at most one pellet. With q =
        // 0.02 the timer reaches 0.06 on the third call and fires.
        fireTimer = 0.0f;
        Pellet shot;
        shot.position = position;
        shot.velocity = -(dir * 10.0f);
        // The emptiness test keeps erase from running on an empty vector when the limit is zero or
        // less.
        if (static_cast<int>(pellets.size()) >= pelletLimit && !pellets.empty())
            pellets.erase(pellets.begin());
        pellets.push_back(shot);
    }
}

void Attacker::fillPelletBoxes(std::vector<ContactSet>& sets, const Vec3& C)
{
    struct Face {
        float px, py, pz, nx, ny, nz;
    };
    static const Face faces[6] = {
        {0.0f, 1.7f, 0.0f, 0, 1, 0},  {0.0f, 0.3f, 0.0f, 0, -1, 0},
        {-0.5f, 1.0f, 0.0f, 1, 0, 0}, {0.5f, 1.0f, 0.0f, -1, 0, 0},
        {0.0f, 1.0f, 0.5f, 0, 0, 1},  {0.0f, 1.0f, -0.5f, 0, 0, -1},
    };
    for (size_t i = 0; i < pellets.size() && i < sets.size(); ++i) {
        ContactSet& set = sets[i];
        set.clear();
        // This points into the pellet vector, so the sets must be filled again after update adds
        // or erases a pellet.
        set.body = &pellets[i];
        for (const Face& f : faces) {
            ContactPlane plane;
            plane.point = Vec3(C.x + f.px, C.y + f.py, C.z + f.pz);
            plane.normal = Vec3(f.nx, f.ny, f.nz);
            plane.extent = 1.0f;
            set.add(plane);
        }
    }
}

int Attacker::pelletSweptStep(Pellet& pellet, const ContactSet& set, float q)
{
    pellet.previousPosition = pellet.position;
    pellet.previousVelocity = pellet.velocity;
    pellet.position = pellet.position + (pellet.velocity * q) * 5.0f;
    Vec3 D = pellet.velocity;
    D.normalise();
    const SweepResult r = sweepPlanes(set, pellet.previousPosition, pellet.position, D, q, Gate::Pellet);
    if (!r.taken)
        return 0;
    pellet.position = pellet.previousPosition;
    pellet.velocity = pellet.previousVelocity;
    // Stops the pellet at the crossing. At speed 10 with q = 0.01 the full step is 0.5; a plane
    // 0.25 away gives bestTime 0.005, and 10 * 0.005 * 5 is 0.25 again.
    pellet.position = pellet.position + (pellet.velocity * r.bestTime) * 5.0f;
    pellet.hit = true;
    return 1;
}

void Attacker::draw()
{
    glPushMatrix();
    glColor3f(0.9f, 0.2f, 0.2f);
    glTranslatef(position.x, position.y, position.z);
    glRotatef(-(elevation * 180.0f / kPi), 1, 0, 0);
    // Subtracting 90 degrees makes the starting azimuth of pi/2 a zero turn.
    glRotatef(-(azimuth * 180.0f / kPi - 90.0f), 0, 1, 0);
    if (model)
        drawModel(*model);
    glPopMatrix();
    for (const Pellet& p : pellets) {
        if (p.hit)
            continue;
        glPushMatrix();
        glTranslatef(p.position.x, p.position.y, p.position.z);
        glColor3f(0.0f, 1.0f, 0.0f);
        GLUquadric* quadric = gluNewQuadric();
        if (quadric) {
            gluSphere(quadric, p.radius, 10, 10);
            gluDeleteQuadric(quadric);
        }
        glPopMatrix();
    }
}
