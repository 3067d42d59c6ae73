/*
 * Stores the options and pushes those that affect drawing to OpenGL or the lights at once. These
 * setters store first, because applyDisplaySettings reads the values back from the shared
 * instance.
 */
#include "Settings.h"

#include "LightingManager.h"
#include "Pondra.h"

Settings* Settings::getInstance()
{
    static Settings* instance = new Settings();
    return instance;
}

void Settings::setWireframe(bool on)
{
    wireframe = on;
    Pondra::applyDisplaySettings();
}

// The width must not be zero, or the stored inverse is not finite.
void Settings::setScreenWidth(int w)
{
    screenWidth = w;
    invScreenWidth = 1.0 / w;
}

void Settings::setScreenHeight(int h)
{
    screenHeight = h;
    invScreenHeight = 1.0 / h;
}

void Settings::setSmoothShading(bool on)
{
    smoothShading = on;
    Pondra::applyDisplaySettings();
}

void Settings::setTextures(bool on)
{
    textures = on;
    Pondra::applyDisplaySettings();
}

void Settings::setLightColour(int colour)
{
    lightColour = colour;
    LightingManager::getInstance()->applyLightColours();
    LightingManager::getInstance()->applyLightPositions();
}

void Settings::setSunPosition(int position)
{
    sunPosition = position;
    LightingManager::getInstance()->applyLightColours();
    LightingManager::getInstance()->applyLightPositions();
}

// Replaces the fields only; the OpenGL state and the lights keep their old values until something
// applies the settings again.
void Settings::restoreDefaults()
{
    *this = Settings();
}
