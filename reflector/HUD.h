// The on-screen display: fuel, score, altitude and level in extruded text,
// with a spinning, bobbing ship icon beside the fuel and an enemy beside
// the score.
#pragma once

#include "RenderableObject.h"

#include <GL/gl.h>

#include <string>

class HUD : public RenderableObject {
public:
    void update(double dt) override;
    void render() override;

    // The texts, numbers formatted as a default output stream does.
    static std::string fuelText(double fuel);
    static std::string scoreText(int score);
    static std::string altitudeText(double shipY, double groundY);
    static std::string levelText();

    double getIconAngle() const { return iconAngle; }
    double getFuelIconBob() const { return fuelIconBob; }
    double getScoreIconBob() const { return scoreIconBob; }

private:
    void drawIcon(GLuint list, GLuint texture, double fx, double fy) const;

    double iconAngle = 0;
    double fuelIconBob = 0;
    double scoreIconBob = 0;
    double playTime = 0;
    GLuint enemyModel = 0;
    GLuint enemyTexture = 0;
    bool iconsLoaded = false;
};
