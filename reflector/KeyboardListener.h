// Receives key events from the EventHandler; every handler is empty unless
// a class overrides it.
#pragma once

class KeyboardListener {
public:
    virtual ~KeyboardListener() = default;
    virtual void upPressed() {}
    virtual void upReleased() {}
    virtual void downPressed() {}
    virtual void downReleased() {}
    virtual void rightPressed() {}
    virtual void rightReleased() {}
    virtual void leftPressed() {}
    virtual void leftReleased() {}
    virtual void pPressed() {}
    virtual void pReleased() {}
    virtual void qPressed() {}
    virtual void qReleased() {}
    virtual void f11Pressed() {}
    virtual void cPressed() {}
    virtual void aPressed() {}
    virtual void enterPressed() {}
    virtual void enterReleased() {}
};
