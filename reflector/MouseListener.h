// Receives mouse events from the EventHandler; empty handlers by default.
#pragma once

class MouseListener {
public:
    virtual ~MouseListener() = default;
    virtual void leftButtonDown() {}
    virtual void leftButtonUp() {}
    virtual void rightButtonDown() {}
    virtual void rightButtonUp() {}
    // Relative motion and position in window pixels, y downwards.
    virtual void mouseMoved(double /*xrel*/, double /*yrel*/, double /*x*/, double /*y*/) {}
    virtual void wheelUp() {}
    virtual void wheelDown() {}
};
