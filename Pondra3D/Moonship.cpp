/*
 * Flies the ship: key events set thrust flags, ComputeAcceleration turns the flags into an
 * acceleration, and Update integrates that into velocity and position. Position, velocity and fuel
 * are written to GameState, where the round and Render pick them up; the tilt angles serve the
 * drawing only. Init must run before the first Update, since it fills the tank and sets gravity.
 */
#include "Moonship.h"

#include <cmath>

#include <GL/gl.h>

#include "EventManager.h"
#include "Game.h"
#include "GameState.h"

namespace {

const Vector3 kGravity(0.0f, -2.0f, 0.0f);

// Moves an angle 0.5 towards 0, or tilts it by `step` unless that takes it past 45.
float Tilt(float angle, float step)
{
    // Update passes steps of 0.5, -0.5 or 0, so angles stay multiples of 0.5 and return to exactly
    // 0; at 45 a further step is refused.
    if (step == 0.0f) {
        if (angle > 0.0f)
            return angle - 0.5f;
        if (angle < 0.0f)
            return angle + 0.5f;
        return angle;
    }
    const float tilted = angle + step;
    return std::fabs(tilted) > 45.0f ? angle : tilted;
}

} // namespace

Moonship::Moonship()
{
    GameState::GetInstance()->SetPosition(Vector3(0.0f, 50.0f, 0.0f));
}

void Moonship::Init()
{
    if (EventManager* events = Game::GetInstance()->GetEventManager())
        events->SubscribeKeyboard(this);
    GameState::GetInstance()->SetFuel(100.0f);
    // Gravity acts from the first update, before any key is touched.
    ComputeAcceleration();
    _lastTicks = 0;
    _model.Release();
    _model.Import("resources\\models\\moonship\\moonship.3ds");
}

void Moonship::Release()
{
    if (EventManager* events = Game::GetInstance()->GetEventManager()) {
        events->UnsubscribeQuit(this);
        events->UnsubscribeKeyboard(this);
    }
    _model.Release();
}

void Moonship::OnKeyboard(const SDL_Event& event)
{
    const bool pressed = event.type == SDL_KEYDOWN;
    switch (event.key.keysym.sym) {
    case SDLK_SPACE: _space = pressed; break;
    case SDLK_UP: _up = pressed; break;
    case SDLK_DOWN: _down = pressed; break;
    case SDLK_RIGHT: _right = pressed; break;
    case SDLK_LEFT: _left = pressed; break;
    default: break;
    }
    ComputeAcceleration();
}

void Moonship::ComputeAcceleration()
{
    // Rebuilt from gravity each time, so thrusts do not pile up: space alone gives -2 + 4 = 2
    // upwards, and opposite keys cancel.
    _acceleration = kGravity;
    if (GameState::GetInstance()->GetFuel() <= 0.0f)
        return;
    if (_down)
        _acceleration = _acceleration + Vector3(0.0f, 0.0f, 1.0f);
    if (_up)
        _acceleration = _acceleration + Vector3(0.0f, 0.0f, -1.0f);
    if (_left)
        _acceleration = _acceleration + Vector3(-1.0f, 0.0f, 0.0f);
    if (_right)
        _acceleration = _acceleration + Vector3(1.0f, 0.0f, 0.0f);
    if (_space)
        _acceleration = _acceleration + Vector3(0.0f, 4.0f, 0.0f);
}

void Moonship::Update(std::uint32_t ticks)
{
    GameState* state = GameState::GetInstance();
    // Zero means no mark yet. A pause moves the mark along, so no time is made up on resuming.
    if (_lastTicks == 0 || state->IsPaused()) {
        _lastTicks = ticks;
        return;
    }
    if (AnyThruster()) {
        float fuel = state->GetFuel() - 0.1f;
        if (fuel < 0.0f)
            fuel = 0.0f;
        state->SetFuel(fuel);
        // Otherwise only key events recompute the acceleration, so a tank running dry under a held
        // key has to cut the thrust here.
        if (fuel <= 0.0f)
            _acceleration = kGravity;
    }
    const float dt = static_cast<float>(ticks - _lastTicks) * 0.001f * state->GetSpeed();

    _roll = Tilt(_roll, _acceleration.x * 0.5f);
    _pitch = Tilt(_pitch, -_acceleration.z * 0.5f);

    // From rest under gravity with dt 0.1, da and the velocity are -0.2, and the height changes by
    // -0.02 - 0.01 = -0.03.
    const Vector3 da = _acceleration * dt;
    _velocity = _velocity + da;
    const Vector3 position = state->GetPosition() + _velocity * dt + da * (dt * 0.5f);
    state->SetPosition(position);
    state->SetVelocity(_velocity);
    _lastTicks = ticks;
}

void Moonship::Render()
{
    const Vector3 p = GameState::GetInstance()->GetPosition();
    glPushMatrix();
    glTranslatef(p.x, p.y, p.z);
    glTranslatef(0.0f, 0.0f, -5.0f);
    // OpenGL applies the last call first: the model rolls, moves 2.5 in z, pitches, then moves
    // back 5. Untilted it ends at z - 2.5, matching GetCollisionSphere.
    glRotatef(-_pitch * 0.5f, 1.0f, 0.0f, 0.0f);
    glTranslatef(0.0f, 0.0f, 2.5f);
    glRotatef(-_roll * 0.5f, 0.0f, 0.0f, 1.0f);
    _model.Draw(1.0f, 1.0f, 1.0f);
    glPopMatrix();
}

void Moonship::GetCollisionSphere(float& radius, Vector3& centre) const
{
    const Vector3 p = GameState::GetInstance()->GetPosition();
    radius = kCollisionRadius;
    centre = Vector3(p.x, p.y + 2.8f, p.z - 2.5f);
}

bool Moonship::IsHitBy(Vector3 centre, float radius) const
{
    float r = 0.0f;
    Vector3 c;
    GetCollisionSphere(r, c);
    // Spheres that just touch do not count as a hit.
    return (centre - c).Length() < radius + r;
}
