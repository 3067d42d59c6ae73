// The display and game options of the current run (nothing is saved).
#pragma once

// Holds one shared set of options that the menu changes and the frame loop and drawing code read.
// Plain setters only record a value, while those defined outside the class also apply it or keep a
// derived value in step.
class Settings {
public:
    static Settings* getInstance();
    virtual ~Settings() = default;

    bool getWireframe() const { return wireframe; }
    void setWireframe(bool on);
    int getScreenWidth() const { return screenWidth; }
    void setScreenWidth(int w);
    int getScreenHeight() const { return screenHeight; }
    void setScreenHeight(int h);
    double getInvScreenWidth() const { return invScreenWidth; }
    double getInvScreenHeight() const { return invScreenHeight; }
    bool getFullscreen() const { return fullscreen; }
    // Only records the mode; Pondra::toggleFullscreen makes the change and then calls this.
    void setFullscreen(bool on) { fullscreen = on; }
    float getSpeed() const { return speed; }
    void setSpeed(float s) { speed = s; }
    bool getSmoothShading() const { return smoothShading; }
    void setSmoothShading(bool on);
    bool getTextures() const { return textures; }
    void setTextures(bool on);
    bool getFlightSimView() const { return flightSimView; }
    void setFlightSimView(bool on) { flightSimView = on; }
    int getLightColour() const { return lightColour; }
    void setLightColour(int colour);
    int getSunPosition() const { return sunPosition; }
    void setSunPosition(int position);

    // Back to the start-of-run values (used by tests).
    void restoreDefaults();

private:
    Settings() = default;
    bool wireframe = false;
    int screenWidth = 640;
    int screenHeight = 480;
    // Kept equal to one over the width by setScreenWidth, so the two must change together.
    double invScreenWidth = 1.0 / 640;
    double invScreenHeight = 1.0 / 480;
    bool fullscreen = false;
    // Multiplies the time step of each frame: 2 plays twice as fast. The menu steps through 0.5,
    // 1, 2, 4 and 10.
    float speed = 1.0f;
    bool smoothShading = true;
    bool textures = true;
    bool flightSimView = false;
    // The menu cycles through 0 to 4.
    int lightColour = 2;
    // The menu uses 0 to 3, drawn as bottom, right, top and left.
    int sunPosition = 1;
};
