// The state every part of the game shares: the ship's position, velocity
// and fuel, the score, the level, the game speed, the render switches and
// the colour of the light under the ship.
#pragma once

#include <cstdint>

#include "Vector3.h"

class GameState {
public:
    static GameState* GetInstance();

    Vector3 GetPosition() const { return _position; }
    void SetPosition(Vector3 p) { _position = p; }
    float GetFuel() const { return _fuel; }
    void SetFuel(float f) { _fuel = f; }
    Vector3 GetVelocity() const { return _velocity; }
    void SetVelocity(Vector3 v) { _velocity = v; }
    float GetScore() const { return _score; }
    void SetScore(float s) { _score = s; }
    bool IsWireframe() const { return _wireframe; }
    void SetWireframe(bool v) { _wireframe = v; }
    bool IsFlat() const { return _flat; }
    void SetFlat(bool v) { _flat = v; }
    bool IsTextured() const { return _textured; }
    void SetTextured(bool v) { _textured = v; }
    float GetSpeed() const { return _speed; }
    void SetSpeed(float s) { _speed = s; }
    bool IsPaused() const { return _paused; }
    void SetPaused(bool v) { _paused = v; }
    std::int16_t GetLevel() const { return _level; }
    // Always keeps the level at 0, 1 or 2: wraps upwards, stops at 0 downwards.
    void SetLevel(int v);
    void GetLightColor(float& r, float& g, float& b, float& a) const;
    void SetLightColor(float r, float g, float b, float a);

private:
    GameState() = default;

    Vector3 _position;
    float _fuel = 0.0f;
    Vector3 _velocity;
    float _score = 0.0f;
    bool _wireframe = false;
    bool _flat = false;
    bool _textured = false;
    float _speed = 0.6f;
    bool _paused = false;
    std::int16_t _level = 0;
    float _light[4] = {0.0f, 0.0f, 0.0f, 1.0f};
};
