/*
 * Keeps the state of two OpenGL lights and sends it to the driver. The settings choose the spot's
 * colour and the sun's place, while the mouse wheel changes only the stored tilt, which takes
 * effect at the next applyLightPositions. OpenGL transforms a light's position and direction by
 * the modelview matrix current at the call, so they have to be sent again whenever the view
 * changes.
 */
#include "LightingManager.h"

#include "EventHandler.h"
#include "Settings.h"
#include "World.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

LightingManager* LightingManager::getInstance()
{
    // Never deleted, so the pointer registered with the event handler stays valid until the
    // program ends.
    static LightingManager* instance = new LightingManager();
    return instance;
}

LightingManager::LightingManager()
{
    EventHandler::getInstance()->addMouseListener(this);
}

namespace {

void lightVector(GLenum light, GLenum which, const Vector3d& v, float w)
{
    const GLfloat values[4] = {static_cast<GLfloat>(v.x), static_cast<GLfloat>(v.y),
                               static_cast<GLfloat>(v.z), w};
    glLightfv(light, which, values);
}

} // namespace

void LightingManager::setupLights()
{
    glEnable(GL_LIGHTING);
    const GLfloat ambient[] = {0.1f, 0.1f, 0.1f, 1.0f};
    const GLfloat diffuse[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat specular[] = {0.5f, 0.5f, 0.5f, 1.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    // Comes before the sun's position is sent, because this call also works it out.
    applyLightColours();
    lightVector(GL_LIGHT0, GL_POSITION, sunPosition, 1.0f);
    glEnable(GL_LIGHT0);
    lightVector(GL_LIGHT1, GL_POSITION, spotPosition, 1.0f);
    glLightf(GL_LIGHT1, GL_SPOT_CUTOFF, 20.0f);
    lightVector(GL_LIGHT1, GL_SPOT_DIRECTION, spotDirection, 0.0f);
    glLightf(GL_LIGHT1, GL_CONSTANT_ATTENUATION, 1.0f);
    // At 200 units the divisor is 1 + 0.4 + 0.2 = 1.6, leaving about 62 % of the light.
    glLightf(GL_LIGHT1, GL_LINEAR_ATTENUATION, 0.002f);
    glLightf(GL_LIGHT1, GL_QUADRATIC_ATTENUATION, 0.000005f);
    glEnable(GL_LIGHT1);
}

Vector3d LightingManager::colourOf(int lightColour)
{
    switch (lightColour) {
    case 0: return {1, 0, 0};
    case 1: return {0, 0, 1};
    case 3: return {1, 1, 0};
    case 4: return {0, 1, 0};
    default: return {1, 1, 1};
    }
}

void LightingManager::applyLightColours()
{
    const Vector3d colour = colourOf(Settings::getInstance()->getLightColour());
    lightVector(GL_LIGHT1, GL_AMBIENT, colour, 1.0f);
    lightVector(GL_LIGHT1, GL_DIFFUSE, colour, 1.0f);
    const GLfloat specular[] = {0.8f, 0.8f, 0.8f, 1.0f};
    glLightfv(GL_LIGHT1, GL_SPECULAR, specular);

    World* world = World::getInstance();
    const double x = world->getXExtent();
    const double z = world->getZExtent();
    switch (Settings::getInstance()->getSunPosition()) {
    case 0: sunPosition.set(x / 2, 500, z); break;
    case 1: sunPosition.set(x, 500, z / 2); break;
    case 2: sunPosition.set(x / 2, 500, 0); break;
    case 3: sunPosition.set(0, 500, z / 2); break;
    // Any other setting keeps the last position, at first (0, 500, 0).
    default: break;
    }
}

Vector3d LightingManager::spotBeam() const
{
    Vector3d beam = spotDirection;
    // Tilt goes first: the untilted beam points straight down, along the yaw axis, where a yaw
    // would not move it.
    beam.rotateX(spotTilt);
    beam.rotateY(spotYaw);
    return beam;
}

void LightingManager::applyLightPositions()
{
    lightVector(GL_LIGHT0, GL_POSITION, sunPosition, 1.0f);
    lightVector(GL_LIGHT1, GL_POSITION, spotPosition, 1.0f);
    lightVector(GL_LIGHT1, GL_SPOT_DIRECTION, spotBeam(), 0.0f);
}

void LightingManager::resetSpot()
{
    spotYaw = 0.0;
    spotTilt = initialTilt;
}

void LightingManager::wheelUp()
{
    // Stops at the horizontal: from the initial 1.185, three steps give 1.485 and the fourth is
    // cut to about 1.571.
    spotTilt = std::min(spotTilt + 0.1, M_PI / 2);
}

void LightingManager::wheelDown()
{
    spotTilt = std::max(spotTilt - 0.1, -M_PI / 2);
}
