/*
 * Draws the pause menu and turns mouse clicks into changed settings. Mouse motion is remembered,
 * and a left press is tested at the last known position by click, which calls the matching
 * Settings setter. render reads the same settings back, so a change shows in the next frame. Both
 * work only while the game is paused. The button rectangles are written out twice, in click with y
 * downwards and in render with y upwards, and must be changed together.
 */
#include "SettingsMenu.h"

#include "EventHandler.h"
#include "LightingManager.h"
#include "Pondra.h"
#include "Settings.h"
#include "TextRenderer.h"

SettingsMenu::SettingsMenu()
{
    EventHandler::getInstance()->addKeyboardListener(this);
    EventHandler::getInstance()->addMouseListener(this);
    displayList = glGenLists(1);
    glNewList(displayList, GL_COMPILE);
    glEndList();
}

// Unregisters from both lists, so that the event handler does not keep a pointer to a dead menu.
SettingsMenu::~SettingsMenu()
{
    EventHandler::getInstance()->removeKeyboardListener(this);
    EventHandler::getInstance()->removeMouseListener(this);
}

void SettingsMenu::mouseMoved(double, double, double x, double y)
{
    mouseX = x;
    mouseY = y;
    mouseSeen = true;
}

void SettingsMenu::leftButtonDown()
{
    // A press carries no position of its own, so it is ignored until the first motion has supplied
    // one.
    if (mouseSeen)
        click(mouseX, mouseY);
}

// Cycles 0.5, 1, 2, 4, 10 and back to 0.5. The ranges allow for float rounding; a speed outside
// all of them, such as 3, is returned unchanged, so a click then has no effect.
float SettingsMenu::nextSpeed(float speed)
{
    if (speed > 0.4f && speed < 0.6f)
        return 1.0f;
    if (speed > 0.9f && speed < 1.1f)
        return 2.0f;
    if (speed > 1.8f && speed < 2.2f)
        return 4.0f;
    if (speed > 3.8f && speed < 4.2f)
        return 10.0f;
    if (speed > 9.5f && speed < 10.2f)
        return 0.5f;
    return speed;
}

const char* SettingsMenu::speedName(float speed)
{
    if (speed > 0.4f && speed < 0.6f)
        return "Slow";
    if (speed > 0.9f && speed < 1.1f)
        return "Normal";
    if (speed > 1.8f && speed < 2.2f)
        return "Fast";
    if (speed > 3.8f && speed < 4.2f)
        return "Superfast";
    if (speed > 9.5f && speed < 10.2f)
        return "Hyperfast";
    return "";
}

// Returns true only when a button was hit. A rectangle here is the one in render mirrored in a
// height of 480: the shading button drawn from 326 to 361 is hit from 480 - 361 = 119 to 480 - 326
// = 154.
bool SettingsMenu::click(double x, double y)
{
    if (!Pondra::getInstance()->isPaused())
        return false;
    auto inside = [&](double x0, double x1, double y0, double y1) {
        // The comparisons are strict, so a click exactly on an edge misses.
        return x > x0 && x < x1 && y > y0 && y < y1;
    };
    Settings* s = Settings::getInstance();
    if (inside(436, 487, 119, 154)) {
        s->setSmoothShading(!s->getSmoothShading());
    } else if (inside(436, 487, 167, 202)) {
        s->setWireframe(!s->getWireframe());
    } else if (inside(436, 487, 215, 250)) {
        s->setTextures(!s->getTextures());
    } else if (inside(385, 537, 71, 106)) {
        s->setSpeed(nextSpeed(s->getSpeed()));
    } else if (inside(436, 487, 255, 306)) {
        // Goes 0, 3, 2, 1 and back to 0, which moves the marker clockwise from bottom to left, top
        // and right. The default takes 1 and any unexpected value.
        switch (s->getSunPosition()) {
        case 0: s->setSunPosition(3); break;
        case 3: s->setSunPosition(2); break;
        case 2: s->setSunPosition(1); break;
        default: s->setSunPosition(0); break;
        }
    } else if (inside(499, 530, 265, 296)) {
        const int c = s->getLightColour();
        // Steps 0 to 4 and wraps to 0; a value outside that range goes to 2, the colour a run
        // starts with.
        s->setLightColour(c >= 0 && c < 4 ? c + 1 : (c == 4 ? 0 : 2));
    } else if (inside(436, 487, 311, 346)) {
        s->setFlightSimView(!s->getFlightSimView());
    } else {
        return false;
    }
    return true;
}

namespace {

// The corners run counterclockwise with y upwards. Pondra::initGL turns on back-face culling, so
// the reverse order could make the quad vanish.
void quad(float x0, float x1, float y0, float y1, float r, float g, float b, float a)
{
    glColor4f(r, g, b, a);
    glBegin(GL_QUADS);
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
    glEnd();
}

void onOffButton(float y0, float y1, bool on)
{
    if (on)
        quad(436, 487, y0, y1, 0, 0.5f, 0, 0.8f);
    else
        quad(436, 487, y0, y1, 0.5f, 0, 0, 0.8f);
}

} // namespace

void SettingsMenu::render()
{
    if (!Pondra::getInstance()->isPaused())
        return;
    const Settings* s = Settings::getInstance();
    TextRenderer::beginOverlay();

    const std::shared_ptr<FTFont> font = TextRenderer::openFont(20);
    // Positions are fractions of the window: 0.8 of a height of 480 is 384, inside the speed
    // button's 374 to 409.
    auto text = [&](const char* t, double fx, double fy) { TextRenderer::drawText(font.get(), t, fx, fy); };
    auto onOff = [&](bool on, double fy) {
        if (on)
            text("ON", 0.7, fy);
        else
            text("OFF", 0.69, fy);
    };
    const float speed = s->getSpeed();
    text("Velocidad", 0.2, 0.8);
    // The ranges match those in nextSpeed and do not overlap, so at most one label is drawn, and
    // none for a speed outside them.
    if (speed > 0.4f && speed < 0.6f)
        text("Slow", 0.686, 0.8);
    if (speed > 0.9f && speed < 1.1f)
        text("Normal", 0.675, 0.8);
    if (speed > 1.8f && speed < 2.2f)
        text("Fast", 0.686, 0.8);
    if (speed > 3.8f && speed < 4.2f)
        text("Superfast", 0.655, 0.8);
    if (speed > 9.5f && speed < 10.2f)
        text("Hyperfast", 0.655, 0.8);
    text("Facetado/Interpolado", 0.2, 0.7);
    onOff(s->getSmoothShading(), 0.7);
    text("Wireframe", 0.2, 0.6);
    onOff(s->getWireframe(), 0.6);
    text("Texturas", 0.2, 0.5);
    onOff(s->getTextures(), 0.5);
    text("Luz ", 0.2, 0.4);
    text("Vista a lo Flight simulator", 0.2, 0.3);
    onOff(s->getFlightSimView(), 0.3);

    quad(385, 537, 374, 409, 0, 0, 0.5f, 0.8f);
    onOffButton(326, 361, s->getSmoothShading());
    onOffButton(278, 313, s->getWireframe());
    onOffButton(230, 265, s->getTextures());
    // The marker is drawn ahead of the panel it sits on, at 1 on the right and 3 on the left.
    switch (s->getSunPosition()) {
    case 0: quad(456, 468, 178, 189, 1, 1, 1, 0.8f); break;
    case 1: quad(471, 483, 194, 205, 1, 1, 1, 0.8f); break;
    case 2: quad(456, 468, 210, 221, 1, 1, 1, 0.8f); break;
    default: quad(440, 451, 194, 205, 1, 1, 1, 0.8f); break;
    }
    quad(436, 487, 174, 225, 0, 0, 0.5f, 0.8f);
    const Vector3d swatch = LightingManager::colourOf(s->getLightColour());
    quad(499, 530, 184, 215, static_cast<float>(swatch.x), static_cast<float>(swatch.y),
         static_cast<float>(swatch.z), 0.8f);
    onOffButton(134, 169, s->getFlightSimView());
    // The backdrop comes last: the whole menu is issued front to back, and a new control should
    // keep to that order.
    quad(64, 576, 48, 432, 0, 0, 0, 0.5f);

    TextRenderer::endOverlay();
    // Puts lighting, polygon mode and texturing back for the scene drawn after the overlay.
    Pondra::restoreDisplayState();
}
