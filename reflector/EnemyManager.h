// Launches an enemy ship every 8 seconds of play.
#pragma once

#include "RenderableObject.h"

class EnemyManager : public RenderableObject {
public:
    static constexpr double spawnInterval = 8.0;

    EnemyManager();
    void update(double dt) override;
    void render() override {}
    void spawn();
    void setSpawnTimer(double t) { spawnTimer = t; }
    double getSpawnTimer() const { return spawnTimer; }

private:
    double spawnTimer = 0;
};
