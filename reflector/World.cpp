#include "World.h"

#include "CameraManager.h"
#include "EnemyManager.h"
#include "EnemyShip.h"
#include "Ground.h"
#include "HUD.h"
#include "LightingManager.h"
#include "Pondra.h"
#include "Settings.h"
#include "SettingsMenu.h"
#include "Ship.h"
#include "Sign.h"
#include "TextureManager.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

World* World::getInstance()
{
    // The world lives until the process ends.
    static World* instance = new World();
    return instance;
}

World::World()
{
    ground = new Ground();
    addChild(ground);
    ship = new Ship();
    addChild(ship);
    ship->setXExtent(ground->getXExtent());
    ship->setZExtent(ground->getZExtent());
    enemyManager = new EnemyManager();
    addChild(enemyManager);
    settingsMenu = new SettingsMenu();
    addChild(settingsMenu);
    addChild(new HUD());
    sign = new Sign();
    addChild(sign);
    state = playing;
    TextureManager::getInstance()->loadTexture("korvane.jpg", &skyTexture);
}

float World::getXExtent() const
{
    return ground ? ground->getXExtent() : 0.0f;
}

float World::getZExtent() const
{
    return ground ? ground->getZExtent() : 0.0f;
}

void World::reset()
{
    state = playing;
    if (ship)
        ship->reset();
    CameraManager::getInstance()->getActiveCamera()->resetView();
    LightingManager::getInstance()->resetSpot();
    removeEnemies();
}

void World::removeEnemies()
{
    for (RenderableObject* object : children) {
        if (dynamic_cast<EnemyShip*>(object))
            queueRemoval(object);
    }
}

void World::update(double dt)
{
    if (state != playing)
        return;
    // By index and with the count read once: a launch appends an enemy,
    // which is first updated in the next frame.
    const int count = childCount();
    for (int i = 0; i < count; ++i)
        children[static_cast<size_t>(i)]->update(dt);
    processRemovals();
    checkContact();
}

void World::checkContact()
{
    if (!ship || !ground)
        return;
    bool touching = false;
    for (const Vector3d& corner : ship->corners()) {
        if (ground->heightAt(corner.x, corner.z) >= corner.y)
            touching = true;
    }
    if (!touching)
        return;
    Pondra* app = Pondra::getInstance();
    if (landingTest()) {
        std::cout << "Gane!!! :D" << std::endl;
        state = won;
        app->setScore(static_cast<int>(app->getScore() + ship->getFuel()));
    } else {
        std::cout << "Perdi... :(" << std::endl;
        state = lost;
    }
}

bool World::landingAllowed(double tiltDegrees, double speed, const std::array<double, 4>& g)
{
    if (!(tiltDegrees < 1.0) || !(speed < 10.0))
        return false;
    // g holds the ground under C1, C2, C3, C4.
    const double steps[3] = {g[2] - g[3], g[3] - g[1], g[1] - g[0]};
    for (double step : steps) {
        if (std::abs(static_cast<long>(std::trunc(step))) > 2)
            return false;
    }
    return true;
}

bool World::landingTest()
{
    std::cout << "Checking..." << std::endl;
    const double tilt = Vector3d(0, 1, 0).angle(ship->getUp());
    const double speed = ship->getVelocity().length();
    std::array<double, 4> under{};
    const auto corners = ship->corners();
    for (size_t i = 0; i < 4; ++i)
        under[i] = ground->heightAt(corners[i].x, corners[i].z);
    return landingAllowed(tilt, speed, under);
}

void World::notifyShipObservers()
{
    if (ship)
        ship->notifyObservers();
}

void World::videoModeChanged()
{
    if (ground)
        ground->buildMesh();
}

void World::drawSkyBox() const
{
    const float X = getXExtent(), Z = getZExtent(), T = 4000.0f;
    glBindTexture(GL_TEXTURE_2D, skyTexture);
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    glTexCoord2f(0, 0); glVertex3f(0, 0, 0);
    glTexCoord2f(0.25f, 0); glVertex3f(X, 0, 0);
    glTexCoord2f(0.25f, 1); glVertex3f(X, T, 0);
    glTexCoord2f(0, 1); glVertex3f(0, T, 0);

    glNormal3f(1, 0, 0);
    glTexCoord2f(1, 1); glVertex3f(0, T, 0);
    glTexCoord2f(0.75f, 1); glVertex3f(0, T, Z);
    glTexCoord2f(0.75f, 0); glVertex3f(0, 0, Z);
    glTexCoord2f(1, 0); glVertex3f(0, 0, 0);

    glNormal3f(0, 0, -1);
    glTexCoord2f(0.75f, 1); glVertex3f(0, T, Z);
    glTexCoord2f(0.5f, 1); glVertex3f(X, T, Z);
    glTexCoord2f(0.5f, 0); glVertex3f(X, 0, Z);
    glTexCoord2f(0.75f, 0); glVertex3f(0, 0, Z);

    glNormal3f(-1, 0, 0);
    glTexCoord2f(0.25f, 0); glVertex3f(X, 0, 0);
    glTexCoord2f(0.5f, 0); glVertex3f(X, 0, Z);
    glTexCoord2f(0.5f, 1); glVertex3f(X, T, Z);
    glTexCoord2f(0.25f, 1); glVertex3f(X, T, 0);

    glNormal3f(0, -1, 0);
    glTexCoord2f(0.5f, 0); glVertex3f(0, T, 0);
    glTexCoord2f(0.75f, 0); glVertex3f(X, T, 0);
    glTexCoord2f(0.75f, 1); glVertex3f(X, T, Z);
    glTexCoord2f(0.5f, 1); glVertex3f(0, T, Z);
    glEnd();
}

bool World::fastDrawing = true;

void World::render()
{
    // Smoothed wireframe lines are blended with what lies under them, so
    // in wireframe the plain order stays (the ground still leaves out the
    // blocks out of view).
    const bool groundFirst = fastDrawing && ground && !Settings::getInstance()->getWireframe();
    if (groundFirst) {
        // The sky box, the ground and the ship are opaque (lit, their alpha
        // is the materials' 1; the textures have none): blending would give
        // back the same colours at a cost for every pixel. The overlays and
        // the enemies after them are drawn with it as ever.
        glDisable(GL_BLEND);
        // The ship comes before the ground: the ground it hides is then
        // not shaded at all (a tenth of the window behind the orbit
        // camera's ship).
        // The sky box is lit with the material the frame starts with, as
        // when it comes first; the ground's material is left in effect
        // after it, as when the ground comes last (the ship sets its own).
        glPushAttrib(GL_LIGHTING_BIT);
        if (ship)
            ship->render();
        ground->render();
        glPopAttrib();
        drawSkyBox();
        ground->applyMaterial();
    } else {
        drawSkyBox();
    }
    const int count = childCount();
    for (int i = 0; i < count; ++i) {
        RenderableObject* object = children[static_cast<size_t>(i)];
        if (object != ground && object != ship)
            glEnable(GL_BLEND);
        if (object == ship && groundFirst)
            continue;
        if (object != ground)
            object->render();
        else if (!fastDrawing)
            ground->renderWhole();
        else if (!groundFirst)
            ground->render();
    }
    glEnable(GL_BLEND);
}
