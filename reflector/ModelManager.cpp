/*
 * Compiles a model's display list on the first request, which needs a current OpenGL context, and
 * returns the stored number afterwards; a failed load also counts as built and is not tried again.
 */
#include "ModelManager.h"

#include "LoadObj.h"

ModelManager* ModelManager::getInstance()
{
    static ModelManager* instance = new ModelManager();
    return instance;
}

GLuint ModelManager::getModel(int id)
{
    if (id == 1) {
        if (!enemyBuilt) {
            enemyList = LoadObj::buildModel("Tie.3ds");
            enemyBuilt = true;
        }
        return enemyList;
    }
    if (!shipBuilt) {
        shipList = LoadObj::buildModel("X.3ds");
        shipBuilt = true;
    }
    return shipList;
}
