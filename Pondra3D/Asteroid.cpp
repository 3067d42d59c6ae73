/*
 * Moves, draws and collides falling rocks that share one model. Each rock keeps its own position,
 * velocity and radius, while the model sits in one static pointer filled by the first load. Update
 * advances a rock from the tick count, and Collide changes two rocks at once. Both pass velocities
 * through the same clamp and scale motion by the speed from GameState.
 */
#include "Asteroid.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <GL/gl.h>

#include "GameState.h"
#include "Model.h"

namespace {

std::unique_ptr<Model>& SharedModel()
{
    static std::unique_ptr<Model> model;
    return model;
}

const Vector3 kGravity(0.0f, -2.0f, 0.0f);

bool IsFinite(Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float ClampSpeed(float v)
{
    // Tested first because std::min would take a NaN for the limit and send the rock off at full
    // speed; infinities do end at the limit.
    if (std::isnan(v))
        return 0.0f;
    return std::max(-Asteroid::kMaxSpeed, std::min(Asteroid::kMaxSpeed, v));
}

Vector3 ClampVelocity(Vector3 v)
{
    return Vector3(ClampSpeed(v.x), ClampSpeed(v.y), ClampSpeed(v.z));
}

} // namespace

Asteroid::Asteroid(Vector3 position, Vector3 velocity, Vector3 scale)
    : _position(position),
      _velocity(velocity),
      _scale(scale),
      _centreOffset(kExtentX * 0.5f * scale.x, kExtentY * 0.5f * scale.y, kExtentZ * 0.5f * scale.z)
{
    const float R = (kExtentX + kExtentY + kExtentZ) * 0.5f * 0.3334f;
    // Half the mean extent times the mean scale, so a scale of (1, 2, 3) about doubles the radius.
    _radius = R * (scale.x + scale.y + scale.z) * 0.3334f;
}

void Asteroid::LoadModel(const std::string& path)
{
    std::unique_ptr<Model>& shared = SharedModel();
    // Only the first call imports; later calls reuse that model whatever their path, until it is
    // released.
    if (!shared) {
        shared = std::make_unique<Model>();
        shared->Import(path);
    }
    _model = shared.get();
}

void Asteroid::ReleaseSharedModel()
{
    // Rocks keep plain pointers to this model, so none may be rendered afterwards without a new
    // LoadModel.
    SharedModel().reset();
}

void Asteroid::Update(std::uint32_t ticks)
{
    const GameState* state = GameState::GetInstance();
    if (state->IsPaused()) {
        // Keeps the clock moving while paused, so the pause is not played back as one big step.
        _lastTicks = ticks;
        return;
    }
    // Zero means no earlier tick: the first call only records the time.
    if (_lastTicks != 0) {
        // Whole steps only: 33 ticks at speed 0.5 give 16.
        const float dt = std::trunc(static_cast<float>(ticks - _lastTicks) * state->GetSpeed());
        const Vector3 dv = kGravity * (dt * 0.01f);
        _velocity = _velocity + dv;
        _velocity = ClampVelocity(_velocity);
        _position = _position + _velocity * (dt * 0.001f) + dv * (dt * 0.001f);
        // A rock whose motion has gone out of numbers can never land:
        // it leaves the round instead of holding a slot for ever.
        if (!IsFinite(_position) || !IsFinite(_velocity))
            _destroyed = true;
    }
    _lastTicks = ticks;
}

void Asteroid::Render()
{
    glPushMatrix();
    const float ambient[4] = {0.05f, 0.05f, 0.05f, 0.5f};
    const float diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    const float specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 1.5f);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    const Vector3 at = _position - _centreOffset;
    glTranslatef(at.x, at.y, at.z);
    if (_model)
        _model->Draw(_scale.x, _scale.y, _scale.z);
    glPopMatrix();
}

bool Asteroid::Overlaps(float r, Vector3 c) const
{
    const Vector3 d = (_position + _centreOffset) - c;
    return d.Length() <= r + _radius;
}

void Asteroid::GetBoundingSphere(float& r, Vector3& c) const
{
    r = _radius;
    c = _position - _centreOffset;
}

void Asteroid::Collide(Asteroid& a, Asteroid& b)
{
    const float ka = a._velocity.Dot(a._velocity);
    const float kb = b._velocity.Dot(b._velocity);
    const Vector3 oldA = a._velocity;
    if (ka > 0.0f && kb > 0.0f && std::isfinite(ka / kb) && std::isfinite(kb / ka)) {
        // Each rock takes the other's direction. With speeds 2 and 1, a leaves at 1 * 4 = 4 and b
        // at 2 * 0.25 = 0.5.
        a._velocity = b._velocity * (ka / kb);
        b._velocity = oldA * (kb / ka);
    } else {
        // A rock at rest has no direction to scale: the two simply swap
        // velocities, as equal masses meeting head on do.
        a._velocity = b._velocity;
        b._velocity = oldA;
    }
    // A very slow rock meeting a fast one would leave at an unbounded
    // speed and be pushed out of the world: keep the rocks' speed limit.
    a._velocity = ClampVelocity(a._velocity);
    b._velocity = ClampVelocity(b._velocity);
    const float s = GameState::GetInstance()->GetSpeed() * 5.0f;
    // At game speed 1, s is 5 and the drop is 25 down, the same for both rocks.
    const Vector3 drop = kGravity * (s * (s * 0.5f));
    a._position = a._position + a._velocity * s + drop;
    b._position = b._position + b._velocity * s + drop;
}
