/*
 * Builds the one shared state at the first call and holds the accessors that do more than pass on
 * a single field.
 */
#include "GameState.h"

GameState* GameState::GetInstance()
{
    static GameState instance;
    return &instance;
}

void GameState::SetLevel(int v)
{
    // 3 becomes 0 and 5 becomes 2; negative values are caught first, since -1 % 3 is -1.
    _level = static_cast<std::int16_t>(v >= 0 ? v % 3 : 0);
}

void GameState::GetLightColor(float& r, float& g, float& b, float& a) const
{
    r = _light[0];
    g = _light[1];
    b = _light[2];
    a = _light[3];
}

void GameState::SetLightColor(float r, float g, float b, float a)
{
    _light[0] = r;
    _light[1] = g;
    _light[2] = b;
    _light[3] = a;
}
