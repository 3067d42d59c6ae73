/*
 * Carries the game from menu to round to message page and back by changing the fields of one Game.
 * In a round frame, beginRoundFrame clears the arrow flag, roundHeldKeys sets it again and
 * simulateFrame hands it to the rocket, so they must run in that order. checkCollisions raises
 * landed or crashed, the next settleRound turns that into a message page, and Enter in
 * roundKeyDown closes it and starts over. The round functions dereference the rocket and camera,
 * so makeSceneObjects must have run.
 */
#include "Game.h"

#include <algorithm>
#include <cmath>

void Game::makeSceneObjects(std::uint32_t nowMs) {
    rocket = std::make_unique<Rocket>();
    camera = std::make_unique<OrbitCamera>();
    camera->distance = cameraDistance;
    timer = std::make_unique<FrameTimer>(nowMs);
}

void Game::respawnAsteroids() {
    for (Asteroid& a : asteroids) {
        a = Asteroid{};
        spawnAsteroid(rocket->position.x, rocket->position.y, rocket->position.z, a);
    }
}

static bool isEnter(Key k) { return k == Key::Return || k == Key::KeypadEnter; }

static int itemCount(int page) { return page == kSettings ? 7 : 3; }

void menuKeyDown(Game& g, Key k) {
    if (g.page != kMainMenu && g.page != kSettings)
        return;
    if (k == Key::Down) {
        g.selected = g.selected + 1 >= itemCount(g.page) ? 0 : g.selected + 1;
        return;
    }
    if (isEnter(k)) {
        if (g.page == kMainMenu) {
            switch (g.selected) {
            case 0:
                g.playing = kRound;
                g.paused = false;
                g.page = kHud;
                // A rocket frozen on a judged contact (left with `m` from the
                // message page) takes the player back to that message instead
                // of being judged, and scored, a second time.
                if (g.rocket && g.rocket->judged) {
                    g.playing = kMessageShown;
                    g.page = kMessage;
                }
                break;
            case 1:
                g.page = kSettings;
                break;
            case 2:
                g.quit = true;
                break;
            }
        } else {
            switch (g.selected) {
            case 0: g.wireframe = !g.wireframe; break;
            case 1: g.textures = !g.textures; break;
            case 2: g.smooth = !g.smooth; break;
            case 3: g.lightMoving = !g.lightMoving; break;
            case 4: g.lightColour = (g.lightColour + 1) % 4; break;
            case 6: g.page = kMainMenu; break;
            }
        }
        return;
    }
    // Row 5 is the speed, which Enter leaves alone; just the keypad's plus and minus move it. At
    // 10 another plus stays at 10.
    if (g.page == kSettings && g.selected == 5) {
        if (k == Key::KeypadPlus)
            g.speed = std::min(kMaxSpeed, g.speed + 0.5);
        else if (k == Key::KeypadMinus)
            g.speed = std::max(kMinSpeed, g.speed - 0.5);
    }
}

void menuKeyUp(Game& g, Key k) {
    if ((g.page == kMainMenu || g.page == kSettings) && k == Key::Up)
        g.selected = g.selected - 1 < 0 ? itemCount(g.page) - 1 : g.selected - 1;
}

void roundKeyDown(Game& g, Key k) {
    if (k == Key::P) {
        g.paused = !g.paused;
    } else if (isEnter(k) && g.page == kMessage) {
        g.page = kHud;
        resetRocket(*g.rocket);
        g.asteroidHit = false;
        g.respawnAsteroids();
        // The life goes when the message is closed, not at the crash. From 3 lives, two crashes
        // leave 1; the third crash sets gameOver instead of lifeLost, so nothing is taken and the
        // count returns to 3 below.
        if (g.lifeLost) {
            g.lives -= 1;
            g.lifeLost = false;
        }
        g.playing = kRound;
        if (g.gameOver) {
            g.page = kMainMenu;
            g.lives = 3;
            g.playing = kMenu;
            g.paused = true;
            g.gameOver = false;
        }
    } else if (k == Key::C) {
        g.camera->topDown = !g.camera->topDown;
    }
}

void roundMouseDown(Game& g, int x, int y, bool rightButton) {
    if (!rightButton)
        return;
    g.camera->lastMouseX = static_cast<float>(x);
    g.camera->lastMouseY = static_cast<float>(y);
    g.dragging = true;
}

void roundMouseMotion(Game& g, int x, int y) {
    if (g.dragging)
        dragOrbitCamera(*g.camera, static_cast<float>(x), static_cast<float>(y));
}

void roundMouseUp(Game& g) { g.dragging = false; }

void beginRoundFrame(Game& g) {
    g.arrowPressed = false;
    if (g.lightMoving) {
        // A fixed step per frame, whatever the frame's length: a full turn takes about 3600
        // frames.
        g.lightAngle += 0.1;
        if (g.lightAngle >= 360)
            g.lightAngle = 0;
    }
}

HeldKeyActions roundHeldKeys(Game& g, const HeldKeys& k) {
    HeldKeyActions act;
    if (k.escape || k.q)
        g.quit = true;
    if (k.t)
        g.textures = !g.textures;
    if (k.w)
        g.wireframe = !g.wireframe;
    if (k.s)
        g.smooth = !g.smooth;
    // Acts on the change from released to held: three held frames give true, false, false.
    // f11WasHeld must be updated after this test.
    act.toggleFullScreen = k.f11 && !g.f11WasHeld;
    g.f11WasHeld = k.f11;
    Rocket& r = *g.rocket;
    if (k.space)
        applyThrust(r);
    else
        releaseThrust(r);
    if (k.up) {
        pitchUp(r);
        g.arrowPressed = true;
    }
    if (k.down) {
        pitchDown(r);
        g.arrowPressed = true;
    }
    if (k.right) {
        rollRight(r);
        g.arrowPressed = true;
    }
    if (k.left) {
        rollLeft(r);
        g.arrowPressed = true;
    }
    // The rocket is left as it is, so the menu's first row takes the same round up again.
    if (k.m) {
        g.page = kMainMenu;
        g.paused = true;
        g.playing = kMenu;
        g.arrowPressed = true;
    }
    if (k.r) {
        resetRocket(r);
        g.asteroidHit = false;
        g.respawnAsteroids();
    }
    return act;
}

void settleRound(Game& g) {
    // Set by checkCollisions in an earlier call and cleared here once used, so one outcome opens
    // the message page once.
    if (g.landed) {
        g.playing = kMessageShown;
        g.page = kMessage;
        g.message = "Felicitaciones, has aterrizado";
        g.landed = false;
    } else if (g.crashed) {
        g.playing = kMessageShown;
        g.page = kMessage;
        if (g.lives == 1) {
            g.message = "Game Over!";
            g.gameOver = true;
        } else {
            g.lifeLost = true;
            g.message = "Has chocado, intentalo otra vez";
        }
        g.crashed = false;
    } else if (g.playing == kRound) {
        checkCollisions(g);
    }
}

void checkCollisions(Game& g) {
    Rocket& r = *g.rocket;
    if (r.judged)
        return;
    const Vec3 p = r.position;
    int result = 0;
    if (p.x > 0 && p.z > 0) {
        // Walks the grid points within reach, up to the first contact: at p.x 100.5 with reach 2,
        // x runs from 98 to 102.
        for (int x = static_cast<int>(p.x - r.reach); x < p.x + r.reach && result == 0; ++x)
            for (int z = static_cast<int>(p.z - r.reach); z < p.z + r.reach && result == 0; ++z) {
                // Vertices beyond the grid (a rocket that overshot the edge
                // band) are not there to touch.
                if (!HeightField::inside(x, z))
                    continue;
                Vec3 v{static_cast<double>(x), std::trunc(g.field.height(x, z)), static_cast<double>(z)};
                result = testTerrainContact(r, v, g.field);
            }
    }
    // Once an asteroid has hit, none is tested or spawned again here until Enter or R clears
    // asteroidHit. Otherwise those below -30, the ones parked at -10000 among them, start anew
    // round the rocket, but not in the frame of a hit.
    if (!g.asteroidHit) {
        bool any = false;
        for (Asteroid& a : g.asteroids)
            if (testAsteroidHit(r, a)) {
                g.asteroidHit = true;
                a.hit = true;
                any = true;
                break;
            }
        if (!any)
            for (Asteroid& a : g.asteroids)
                if (a.y < -30)
                    spawnAsteroid(p.x, p.y, p.z, a);
    }
    // A touch by an asteroid turns even a good landing (result 1) into a crash. judged then keeps
    // later frames from raising the level or taking a life again.
    if (result == 1 && !g.asteroidHit) {
        g.level += 1;
        g.landed = true;
        r.judged = true;
    } else if (result != 0 || g.asteroidHit) {
        g.crashed = true;
        r.judged = true;
    } else {
        g.crashed = false;
    }
}

void simulateFrame(Game& g, double tMs) {
    if (g.paused)
        return;
    placeSun(g.sun, g.lightAngle);
    updateRocket(*g.rocket, tMs, g.speed, g.arrowPressed);
    for (Asteroid& a : g.asteroids)
        updateAsteroid(a, tMs);
}

void aimCamera(Game& g) {
    OrbitCamera& c = *g.camera;
    // The target is set first, since the eye is placed round it, and the ground check comes last
    // because it works on the finished eye.
    c.targetX = static_cast<float>(g.rocket->position.x);
    c.targetY = static_cast<float>(g.rocket->position.y);
    c.targetZ = static_cast<float>(g.rocket->position.z);
    placeOrbitEye(c);
    keepEyeAboveGround(c, g.field);
}

bool waitsForInput(const Game& g, const HeldKeys& k) {
    if (g.quit)
        return false;
    if (g.playing == kMenu)
        return true;
    // These are the keys roundHeldKeys acts on. One added there must be added here too, or a
    // paused round could sleep while it is held.
    const bool held = k.escape || k.q || k.t || k.w || k.s || k.f11 || k.space || k.up || k.down || k.left || k.right ||
                      k.m || k.r;
    return g.paused && !held;
}
