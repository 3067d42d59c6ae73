// Builds each of the game's two models once and hands out its display list.
#pragma once

#include <GL/gl.h>

class ModelManager {
public:
    static ModelManager* getInstance();
    virtual ~ModelManager() = default;
    // 1: the enemy ("Tie.3ds"); anything else: the ship ("X.3ds").
    GLuint getModel(int id);

private:
    ModelManager() = default;
    bool shipBuilt = false;
    bool enemyBuilt = false;
    GLuint shipList = 0;
    GLuint enemyList = 0;
};
