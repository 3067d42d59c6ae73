// The root of the scene: owns the ground, the ship, the enemy manager, the
// options panel, the on-screen display, the result text and the enemies;
// draws the sky box, keeps the round state and judges the landing.
#pragma once

#include "RenderableObject.h"
#include "VideoModeChangeObserver.h"

#include <GL/gl.h>

#include <array>

class Ground;
class Ship;
class EnemyManager;
class SettingsMenu;
class HUD;
class Sign;

class World : public RenderableObject, public VideoModeChangeObserver {
public:
    enum State { won = 0, lost = 1, playing = 2 };

    static World* getInstance();

    Ship* getShip() const { return ship; }
    Ground* getGround() const { return ground; }
    EnemyManager* getEnemyManager() const { return enemyManager; }
    int getState() const { return state; }
    void setState(int s) { state = s; }
    float getXExtent() const;
    float getZExtent() const;

    void reset();
    void update(double dt) override;
    void render() override;
    void checkContact();
    bool landingTest();
    void removeEnemies();
    void notifyShipObservers();
    void videoModeChanged() override;

    // Off: the ground is drawn whole, in the rows' order after the sky box
    // (the plain picture, kept to check the faster drawing against). On
    // (the game): only the ground's blocks in view; filled, the ground goes
    // first, nearest block first, and the sky box after it is shaded only
    // where no ground hides it.
    static void setFastDrawing(bool on) { fastDrawing = on; }
    static bool getFastDrawing() { return fastDrawing; }

    // The landing rule on its own: tilt under 1 degree, speed under 10 and
    // height steps between the corners' ground (C1..C4) under 3 units.
    static bool landingAllowed(double tiltDegrees, double speed, const std::array<double, 4>& groundUnder);

private:
    World();
    void drawSkyBox() const;

    GLuint skyTexture = 0;
    Ground* ground = nullptr;
    Ship* ship = nullptr;
    EnemyManager* enemyManager = nullptr;
    SettingsMenu* settingsMenu = nullptr;
    Sign* sign = nullptr;
    int state = playing;
    static bool fastDrawing;
};
