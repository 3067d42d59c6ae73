// The game's state: settings, lives and level, the round's flags, the page
// shown, and the world (rocket, asteroids, height field, sun, camera); and
// the rules that move between the menu, the settings, the round and the
// message page. Input arrives as plain key names, so the rules run without
// a window.
#pragma once

#include <memory>
#include <string>

#include "Asteroid.h"
#include "FrameTimer.h"
#include "HeightField.h"
#include "OrbitCamera.h"
#include "Rocket.h"

enum class Key { Up, Down, Left, Right, Return, KeypadEnter, KeypadPlus, KeypadMinus, P, C, Other };

// Main-function state: 0 menu, 1 round, 3 message shown.
enum Playing { kMenu = 0, kRound = 1, kMessageShown = 3 };
// Pages drawn over the scene.
enum Page { kMainMenu = 0, kSettings = 1, kHud = 4, kMessage = 5 };

// The speed setting moves in steps of 0.5 and stays within these bounds:
// at 0 or below the rocket would stand still or run backwards in time.
constexpr double kMinSpeed = 0.5;
constexpr double kMaxSpeed = 10.0;

// Keys read from the keyboard state: acting in every frame they are held.
struct HeldKeys {
    bool escape = false, q = false, t = false, w = false, s = false, f11 = false;
    bool space = false, up = false, down = false, left = false, right = false, m = false, r = false;
};

struct Game {
    // Settings and counters.
    float cameraDistance = 20;
    int lightColour = 3; // 0 red, 1 blue, 2 green, 3 grey ambient
    int lives = 3;
    int level = 1;       // landings so far plus 1
    bool textures = true;
    bool paused = true;
    bool smooth = true;
    bool lightMoving = true;
    double speed = 1.0;
    bool wireframe = false;
    double lightAngle = 0; // degrees, 0..360
    bool dragging = false;
    bool asteroidHit = false;
    bool landed = false, crashed = false, gameOver = false, lifeLost = false;
    bool arrowPressed = false;
    std::string message;

    // Main-function state.
    int playing = kMenu;
    int page = kMainMenu;
    int selected = 0;
    bool quit = false;

    // The world.
    std::unique_ptr<Rocket> rocket;
    std::unique_ptr<OrbitCamera> camera;
    std::unique_ptr<FrameTimer> timer;
    HeightField field;
    Asteroid asteroids[kAsteroidCount];
    Sun sun;

    // F11 acts once per press (held, it would rebuild the scene every frame).
    bool f11WasHeld = false;

    // A new rocket at its construction place, a new camera and frame timer.
    void makeSceneObjects(std::uint32_t nowMs);
    // Every asteroid made anew round the rocket.
    void respawnAsteroids();
};

// The menu's handling of one event (playing 0).
void menuKeyDown(Game& g, Key k);
void menuKeyUp(Game& g, Key k);

// A round's (or message page's) handling of one pressed key.
void roundKeyDown(Game& g, Key k);
// Right button pressed at (x, y), motion to (x, y), any button released.
void roundMouseDown(Game& g, int x, int y, bool rightButton);
void roundMouseMotion(Game& g, int x, int y);
void roundMouseUp(Game& g);

// What the frame must do besides the rules: switch to or from full screen.
struct HeldKeyActions {
    bool toggleFullScreen = false;
};
// The start of a round frame: arrow flag cleared, light moved.
void beginRoundFrame(Game& g);
// The keyboard state of a round frame.
HeldKeyActions roundHeldKeys(Game& g, const HeldKeys& keys);

// After the events: a landing or crash opens the message page; otherwise,
// in a running round, the collision check.
void settleRound(Game& g);

// The rocket against the terrain round it and the asteroids; sets landed
// (and raises the level) or crashed.
void checkCollisions(Game& g);

// The simulation of one drawn frame of t milliseconds, when not paused:
// the sun with the light, the rocket, the asteroids.
void simulateFrame(Game& g, double tMs);

// Nothing on screen changes until some input comes: the menu pages, or a
// paused round with none of the keys held that act in every frame. The
// program then sleeps until an event arrives.
bool waitsForInput(const Game& g, const HeldKeys& held);

// The camera's target is the rocket; the eye follows by the camera's angles,
// kept above the ground.
void aimCamera(Game& g);
