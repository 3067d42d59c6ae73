// Told where the ship is after every ship update.
#pragma once

class PositionObserver {
public:
    virtual ~PositionObserver() = default;
    virtual void positionChanged(float x, float y, float z) = 0;
};
