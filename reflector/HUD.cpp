#include "HUD.h"

#include "EnemyShip.h"
#include "Ground.h"
#include "ModelManager.h"
#include "Pondra.h"
#include "Ship.h"
#include "TextRenderer.h"
#include "World.h"

#include <cmath>
#include <sstream>

void HUD::update(double dt)
{
    playTime += dt;
    iconAngle += 1.8 * dt;
    fuelIconBob = 0.04 * std::sin(6 * playTime);
    scoreIconBob = 0.04 * std::sin(6 * playTime + 1);
}

std::string HUD::fuelText(double fuel)
{
    std::ostringstream out;
    out << "Combustible: " << fuel;
    return out.str();
}

std::string HUD::scoreText(int score)
{
    std::ostringstream out;
    out << "Puntaje: " << score;
    return out.str();
}

std::string HUD::altitudeText(double shipY, double groundY)
{
    double altitude = shipY - groundY;
    if (!(altitude > 0))
        altitude = 0;
    std::ostringstream out;
    out << "Altura: " << altitude;
    return out.str();
}

std::string HUD::levelText()
{
    std::ostringstream out;
    out << "Nivel: " << 1;
    return out.str();
}

void HUD::drawIcon(GLuint list, GLuint texture, double fx, double fy) const
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslated(fx * 640.0, fy * 480.0, 0.0);
    glScaled(14, 14, 14);
    glRotated(iconAngle * 180.0 / M_PI, 0, 1, 0);
    glRotated(-90, 0, 0, 1);
    glBindTexture(GL_TEXTURE_2D, texture);
    glCallList(list);
    glPopMatrix();
}

void HUD::render()
{
    if (!iconsLoaded) {
        enemyModel = ModelManager::getInstance()->getModel(1);
        enemyTexture = EnemyShip::sharedTexture();
        iconsLoaded = true;
    }
    World* world = World::getInstance();
    const Ship* ship = world->getShip();

    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // The letters are white and the icons' textures opaque (alpha 1), all
    // within 30 units of the eye: blending gives back the colour drawn, and
    // linear fog starting farther than 30 units leaves it as it is. Both
    // are left off here, as they cost for every pixel and change none.
    const bool blendOn = glIsEnabled(GL_BLEND), fogOn = glIsEnabled(GL_FOG);
    if (World::getFastDrawing()) {
        GLint fogMode = 0;
        GLfloat fogStart = 0;
        glGetIntegerv(GL_FOG_MODE, &fogMode);
        glGetFloatv(GL_FOG_START, &fogStart);
        glDisable(GL_BLEND);
        if (fogMode == GL_LINEAR && fogStart >= 30.0f)
            glDisable(GL_FOG);
    }
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, 640, 0, 480, 30, -30);
    // The display is never hidden by the world (the ground can come within a
    // unit or two of the camera): its icons and letters are depth-tested only
    // against each other.
    glClear(GL_DEPTH_BUFFER_BIT);
    glColor3f(1, 1, 1);
    glEnable(GL_LINE_SMOOTH);

    const std::shared_ptr<FTFont> font = TextRenderer::openFont(20);

    glEnable(GL_TEXTURE_2D);
    drawIcon(ship->getModel(), ship->getTexture(), 0.07, 0.08 + fuelIconBob);
    glDisable(GL_TEXTURE_2D);
    TextRenderer::drawText(font.get(), fuelText(ship->getFuel()), 0.15, 0.04);

    glEnable(GL_TEXTURE_2D);
    drawIcon(enemyModel, enemyTexture, 0.07, 0.93 + scoreIconBob);
    glDisable(GL_TEXTURE_2D);
    TextRenderer::drawText(font.get(), scoreText(Pondra::getInstance()->getScore()), 0.15, 0.95);

    const Ground* ground = world->getGround();
    const double groundY = ground ? ground->heightAt(ship->getX(), ship->getZ()) : 0.0;
    TextRenderer::drawText(font.get(), altitudeText(ship->getY(), groundY), 0.77, 0.95);
    TextRenderer::drawText(font.get(), levelText(), 0.88, 0.04);

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    if (blendOn)
        glEnable(GL_BLEND);
    if (fogOn)
        glEnable(GL_FOG);
    Pondra::restoreDisplayState();
}
