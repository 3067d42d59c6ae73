#include "EnemyManager.h"

#include "EnemyShip.h"
#include "World.h"

#include <cstdlib>
#include <memory>

EnemyManager::EnemyManager()
{
    // Loads the enemy model and texture during start-up.
    EnemyShip warmUp;
}

void EnemyManager::update(double dt)
{
    spawnTimer += dt;
    if (spawnTimer > spawnInterval) {
        spawnTimer = 0;
        spawn();
    }
}

void EnemyManager::spawn()
{
    auto enemy = std::make_unique<EnemyShip>();
    EnemyShip* raw = enemy.get();
    World::getInstance()->addChild(enemy.release()); // the world owns its children
    raw->place(std::rand());
}
