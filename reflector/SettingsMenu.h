// The options panel, drawn over the frozen scene while the game is paused;
// a left click on a button changes that setting at once.
#pragma once

#include "KeyboardListener.h"
#include "MouseListener.h"
#include "RenderableObject.h"

#include <GL/gl.h>

class SettingsMenu : public RenderableObject, public KeyboardListener, public MouseListener {
public:
    SettingsMenu();
    ~SettingsMenu() override;

    void update(double) override {}
    void render() override;
    void mouseMoved(double xrel, double yrel, double x, double y) override;
    void leftButtonDown() override;

    // Acts on a click at window pixels (y downwards); true when a button
    // was hit. Only while paused.
    bool click(double x, double y);
    // The next speed of the speed button's cycle.
    static float nextSpeed(float speed);
    // The speed's label, empty when the speed is none of the five.
    static const char* speedName(float speed);

private:
    GLuint displayList = 0;
    double mouseX = 0;
    double mouseY = 0;
    bool mouseSeen = false;
};
