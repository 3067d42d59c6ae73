/*
 * Flies a camera kept as a position and three perpendicular unit axes: view, right and up. Held
 * keys become small moves along those axes or turns about them. Each turn mixes two axes by cosine
 * and sine, normalises the first result and rebuilds the other by cross product, so that rounding
 * does not pull the axes out of square. Turns are about the camera's own axes, not the world's, so
 * their order matters.
 */
#include "CamaraLibre.h"

#include <SDL/SDL_keysym.h>

#include <cmath>
#include <initializer_list>

namespace {
// Degrees to radians with the factor the cameras were tuned with.
constexpr float kGradARad = 3.1415265359f / 180.0f;
}

CLVector F3dVector(float x, float y, float z) { return CLVector{x, y, z}; }

float GetF3dVectorLength(const CLVector* v) { return std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z); }

CLVector Normalize3dVector(CLVector v)
{
    float l = GetF3dVectorLength(&v);
    // A zero vector has no direction, and dividing by its length would give NaN.
    if (l == 0)
        return F3dVector(0, 0, 0);
    return F3dVector(v.x / l, v.y / l, v.z / l);
}

CLVector operator+(CLVector u, CLVector v) { return F3dVector(u.x + v.x, u.y + v.y, u.z + v.z); }
CLVector operator-(CLVector u, CLVector v) { return F3dVector(u.x - v.x, u.y - v.y, u.z - v.z); }
CLVector operator*(CLVector v, float r) { return F3dVector(v.x * r, v.y * r, v.z * r); }
float operator*(CLVector u, CLVector v) { return u.x * v.x + u.y * v.y + u.z * v.z; }

CLVector CrossProduct(const CLVector* u, const CLVector* v)
{
    return F3dVector(u->y * v->z - u->z * v->y, u->z * v->x - u->x * v->z, u->x * v->y - u->y * v->x);
}

void CamaraLibre::move(CLVector d) { position = position + d; }

void CamaraLibre::rotateX(float angle)
{
    rotatedX += angle;
    float a = angle * kGradARad;
    viewDir = Normalize3dVector(viewDir * std::cos(a) + upVector * std::sin(a));
    // View cross right points down, (0, 0, -1) x (1, 0, 0) = (0, -1, 0), hence the -1.
    upVector = CrossProduct(&viewDir, &rightVector) * -1;
}

void CamaraLibre::rotateY(float angle)
{
    rotatedY += angle;
    float a = angle * kGradARad;
    // Right is subtracted, so a positive angle turns left: from the starting axes, 90 degrees
    // takes the view from (0, 0, -1) to (-1, 0, 0).
    viewDir = Normalize3dVector(viewDir * std::cos(a) - rightVector * std::sin(a));
    rightVector = CrossProduct(&viewDir, &upVector);
}

void CamaraLibre::rotateZ(float angle)
{
    rotatedZ += angle;
    float a = angle * kGradARad;
    rightVector = Normalize3dVector(rightVector * std::cos(a) + upVector * std::sin(a));
    upVector = CrossProduct(&viewDir, &rightVector) * -1;
}

// The sign is reversed: a negative d goes forward along viewDir, which is why W passes -1.02.
void CamaraLibre::moveForward(float d) { position = position + viewDir * -d; }
void CamaraLibre::strafeRight(float d) { position = position + rightVector * d; }
void CamaraLibre::moveUpward(float d) { position = position + upVector * d; }

bool CamaraLibre::algunaTecla(const Uint8* keys)
{
    // Keep this list in step with the keys tested in handle_inputs.
    for (SDLKey k : {SDLK_w, SDLK_s, SDLK_a, SDLK_d, SDLK_e, SDLK_x, SDLK_r, SDLK_c, SDLK_f, SDLK_g})
        if (keys[k])
            return true;
    return false;
}

// Separate tests let held keys combine. The steps are per call, not per second, so the speed
// follows how often this is called.
void CamaraLibre::handle_inputs(const Uint8* keys)
{
    if (keys[SDLK_w])
        moveForward(-1.02f);
    if (keys[SDLK_s])
        moveForward(1.02f);
    if (keys[SDLK_a])
        rotateY(1.3f);
    if (keys[SDLK_d])
        rotateY(-1.3f);
    if (keys[SDLK_e])
        rotateX(1.3f);
    if (keys[SDLK_x])
        rotateX(-1.3f);
    if (keys[SDLK_r])
        moveUpward(1.03f);
    if (keys[SDLK_c])
        moveUpward(-1.03f);
    if (keys[SDLK_f])
        strafeRight(-1.03f);
    if (keys[SDLK_g])
        strafeRight(1.03f);
}
