// The player's craft: arrow keys and Space switch its thrusters, gravity
// pulls it down, fuel burns while a thruster key is held and it tilts
// towards the thrust. Its position and velocity live in GameState.
#pragma once

#include <cstdint>

#include "IEventsNotificable.h"
#include "Model.h"
#include "Vector3.h"

class Moonship : public IEventsNotificable {
public:
    static constexpr float kCollisionRadius = 3.2f;

    Moonship();

    void Init();
    void Release();
    void OnKeyboard(const SDL_Event& event) override;
    void OnQuit() override {}
    void Update(std::uint32_t ticks);
    void Render();
    void GetCollisionSphere(float& radius, Vector3& centre) const;
    bool IsHitBy(Vector3 centre, float radius) const;

    float GetRoll() const { return _roll; }
    float GetPitch() const { return _pitch; }
    Vector3 GetAcceleration() const { return _acceleration; }
    Vector3 GetVelocity() const { return _velocity; }
    const Model& GetModel() const { return _model; }

private:
    void ComputeAcceleration();
    bool AnyThruster() const { return _up || _down || _left || _right || _space; }

    float _roll = 0.0f;
    float _pitch = 0.0f;
    Vector3 _acceleration;
    Vector3 _velocity;
    std::uint32_t _lastTicks = 0;
    Model _model;
    bool _up = false, _down = false, _left = false, _right = false, _space = false;
};
