// The menu and round rules, the collision check and its verdicts, the
// overlay pages' texts and layout, and where the assets are looked for.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AssetPath.h"
#include "Game.h"
#include "Pages.h"
#include "test_support.h"

namespace {

// Gives each test a game with nothing near the rocket. It hangs at y 50 over flat ground at -100,
// so no terrain contact occurs unless a test arranges one. rnd must be alive while
// respawnAsteroids draws: its script is empty, so the draws return the fallback 0 and x becomes 0
// - 312 = -312, far from the rocket at 512. The argument of makeSceneObjects is the timer's
// starting time.
std::unique_ptr<Game> newGame() {
    auto g = std::make_unique<Game>();
    g->makeSceneObjects(0);
    flatField(g->field, -100, 512, 512);
    ScriptedRandom rnd({}, 0); // every asteroid far off: x -312
    g->respawnAsteroids();
    return g;
}

// ---------------------------------------------------------------- menu

enum class Ev { Down, Up, UpRelease, Enter, KpEnter, KpPlus, KpMinus };

// The page and selection to start from, the events sent in that order, and the state expected
// after the last one. The text in what labels the row when a check fails.
struct MenuCase {
    const char* what;
    int page, selected;
    std::vector<Ev> events;
    int playing, pageAfter, selectedAfter;
    bool quit;
};

// Up needs two events because the menu treats the arrows differently: Down acts when pressed and
// Up when released. Ev::Up sends just the press, which must leave the selection alone, and
// Ev::UpRelease sends just the release.
void send(Game& g, Ev e) {
    switch (e) {
    case Ev::Down: menuKeyDown(g, Key::Down); break;
    case Ev::Up: menuKeyDown(g, Key::Up); break;
    case Ev::UpRelease: menuKeyUp(g, Key::Up); break;
    case Ev::Enter: menuKeyDown(g, Key::Return); break;
    case Ev::KpEnter: menuKeyDown(g, Key::KeypadEnter); break;
    case Ev::KpPlus: menuKeyDown(g, Key::KeypadPlus); break;
    case Ev::KpMinus: menuKeyDown(g, Key::KeypadMinus); break;
    }
}

// The last rows cover a selection outside the page's range. Volver returns to the main menu with
// item 6 still selected, although that menu has rows 0 to 2. Return then matches no item, and Down
// wraps to 0. Each release of Up steps back by one, 6, 5, 4, 3, 2, so four of them reach Exit.
TEST(MenuRules, TableOfEvents) {
    const MenuCase cases[] = {
        {"Down moves on press", kMainMenu, 0, {Ev::Down}, kMenu, kMainMenu, 1, false},
        {"Down wraps after Exit", kMainMenu, 2, {Ev::Down}, kMenu, kMainMenu, 0, false},
        {"Up moves on release only", kMainMenu, 1, {Ev::Up}, kMenu, kMainMenu, 1, false},
        {"Up released wraps to Exit", kMainMenu, 0, {Ev::UpRelease}, kMenu, kMainMenu, 2, false},
        {"New Game", kMainMenu, 0, {Ev::Enter}, kRound, kHud, 0, false},
        {"New Game by keypad Enter", kMainMenu, 0, {Ev::KpEnter}, kRound, kHud, 0, false},
        {"Settings", kMainMenu, 1, {Ev::Enter}, kMenu, kSettings, 1, false},
        {"Exit", kMainMenu, 0, {Ev::Down, Ev::Down, Ev::Enter}, kMenu, kMainMenu, 2, true},
        {"settings: Down wraps after Volver", kSettings, 6, {Ev::Down}, kMenu, kSettings, 0, false},
        {"settings: Up released wraps to Volver", kSettings, 0, {Ev::UpRelease}, kMenu, kSettings, 6, false},
        {"Volver keeps item 6", kSettings, 6, {Ev::Enter}, kMenu, kMainMenu, 6, false},
        {"after Volver Return does nothing", kSettings, 6, {Ev::Enter, Ev::Enter}, kMenu, kMainMenu, 6, false},
        {"after Volver Down selects New Game", kSettings, 6, {Ev::Enter, Ev::Down}, kMenu, kMainMenu, 0, false},
        {"after Volver four Up releases select Exit", kSettings, 6,
         {Ev::Enter, Ev::UpRelease, Ev::UpRelease, Ev::UpRelease, Ev::UpRelease}, kMenu, kMainMenu, 2, false},
    };
    // Each row gets a fresh game, because quit, page and selected would otherwise carry over from
    // the row before.
    for (const MenuCase& c : cases) {
        auto g = newGame();
        g->page = c.page;
        g->selected = c.selected;
        for (Ev e : c.events)
            send(*g, e);
        EXPECT_EQ(g->playing, c.playing) << c.what;
        EXPECT_EQ(g->page, c.pageAfter) << c.what;
        EXPECT_EQ(g->selected, c.selectedAfter) << c.what;
        EXPECT_EQ(g->quit, c.quit) << c.what;
        // The game is paused exactly while the menu is up, so starting a round has to clear the
        // flag as well as change the page.
        EXPECT_EQ(g->paused, c.playing == kMenu) << c.what;
    }
}

TEST(MenuRules, SettingsItems) {
    auto g = newGame();
    g->page = kSettings;
    // One Return on each of the rows 0 to 4. The checks below depend on the starting values:
    // wireframe off, textures, smoothing and the moving light on, and light colour 3.
    for (int item = 0; item < 5; ++item) {
        g->selected = item;
        send(*g, Ev::Enter);
    }
    EXPECT_TRUE(g->wireframe);
    EXPECT_FALSE(g->textures);
    EXPECT_FALSE(g->smooth);
    EXPECT_FALSE(g->lightMoving);
    EXPECT_EQ(g->lightColour, 0); // 3 -> 0
    // The loop above left row 4 selected, so these three presses go on stepping the colour.
    for (int i = 0; i < 3; ++i)
        send(*g, Ev::Enter);
    EXPECT_EQ(g->lightColour, 3); // 0 -> 1 -> 2 -> 3
    // Row 5 holds the speed, which starts at 1.0. One keypad plus adds 0.5, and 1.5 would not come
    // out if the Return before it had changed the speed too. Halves are exact in binary, so the
    // doubles can be compared with EXPECT_EQ.
    g->selected = 5;
    send(*g, Ev::Enter); // Return does nothing on the speed
    send(*g, Ev::KpPlus);
    EXPECT_EQ(g->speed, 1.5);
    g->selected = 4;
    send(*g, Ev::KpPlus); // only on the speed's row
    EXPECT_EQ(g->speed, 1.5);
}

TEST(MenuRules, SpeedStaysWithinItsBounds) {
    auto g = newGame();
    g->page = kSettings;
    g->selected = 5;
    send(*g, Ev::KpMinus);
    EXPECT_EQ(g->speed, 0.5);
    send(*g, Ev::KpMinus); // 0 would stop the rocket, below it runs backwards
    EXPECT_EQ(g->speed, kMinSpeed);
    // Forty presses at 0.5 each would add 20 in all; the speed has to stop at kMaxSpeed and hold
    // that exact value.
    for (int i = 0; i < 40; ++i)
        send(*g, Ev::KpPlus);
    EXPECT_EQ(g->speed, kMaxSpeed);
}

// ---------------------------------------------------------------- round

TEST(RoundRules, OutcomesOpenTheMessagePage) {
    // The number of lives decides what a crash means. With 3 or 2 left it sets lifeLost and offers
    // another try; with 1 left it sets gameOver instead and lifeLost stays false.
    struct Case {
        bool landed, crashed;
        int lives;
        const char* message;
        bool lifeLost, gameOver;
    } cases[] = {
        {true, false, 3, "Felicitaciones, has aterrizado", false, false},
        {false, true, 3, "Has chocado, intentalo otra vez", true, false},
        {false, true, 2, "Has chocado, intentalo otra vez", true, false},
        {false, true, 1, "Game Over!", false, true},
    };
    for (const Case& c : cases) {
        auto g = newGame();
        g->playing = kRound;
        g->page = kHud;
        g->landed = c.landed;
        g->crashed = c.crashed;
        g->lives = c.lives;
        settleRound(*g);
        EXPECT_EQ(g->playing, kMessageShown) << c.message;
        EXPECT_EQ(g->page, kMessage) << c.message;
        EXPECT_EQ(g->message, c.message);
        EXPECT_EQ(g->lifeLost, c.lifeLost) << c.message;
        EXPECT_EQ(g->gameOver, c.gameOver) << c.message;
        // settleRound uses up both outcome flags when it opens the message, so the outcome lives
        // on in message, lifeLost and gameOver.
        EXPECT_FALSE(g->landed);
        EXPECT_FALSE(g->crashed);
        EXPECT_EQ(g->lives, c.lives) << c.message; // the life goes when the message is left
    }
}

TEST(RoundRules, EnterLeavesTheMessage) {
    auto g = newGame();
    g->playing = kMessageShown;
    g->page = kMessage;
    // lifeLost marks a life that is owed but not yet taken. Return pays it, 3 to 2, clears the
    // mark, and puts a reset rocket into the round. The height of 100 shows that the rocket went
    // through resetRocket, as a newly built one would be at 50.
    g->lifeLost = true;
    g->asteroidHit = true;
    g->rocket->frozen = true;
    g->rocket->position.y = 3;
    roundKeyDown(*g, Key::Return);
    EXPECT_EQ(g->lives, 2);
    EXPECT_FALSE(g->lifeLost);
    EXPECT_EQ(g->playing, kRound);
    EXPECT_EQ(g->page, kHud);
    EXPECT_FALSE(g->asteroidHit);
    EXPECT_FALSE(g->rocket->frozen);
    EXPECT_EQ(g->rocket->position.y, 100);

    // The same game goes on to the other way out of the message. With gameOver set, Enter leads to
    // the menu instead of a new try and the lives go back to 3.
    g->playing = kMessageShown;
    g->page = kMessage;
    g->gameOver = true;
    g->lives = 1;
    g->level = 4;
    roundKeyDown(*g, Key::KeypadEnter);
    EXPECT_EQ(g->playing, kMenu);
    EXPECT_EQ(g->page, kMainMenu);
    EXPECT_EQ(g->lives, 3);
    EXPECT_EQ(g->level, 4); // the level is kept
    EXPECT_TRUE(g->paused);
    EXPECT_FALSE(g->gameOver);

    g->playing = kRound;
    g->page = kHud;
    roundKeyDown(*g, Key::Return); // only on the message page
    EXPECT_EQ(g->page, kHud);
    EXPECT_EQ(g->lives, 3);
}

// These handlers run once for each key or mouse event, unlike the held keys, which are read every
// frame. P therefore pauses on one press and resumes on the next.
TEST(RoundRules, PressedKeys) {
    auto g = newGame();
    g->playing = kRound;
    g->page = kHud;
    g->paused = false;
    roundKeyDown(*g, Key::P);
    EXPECT_TRUE(g->paused);
    roundKeyDown(*g, Key::P);
    EXPECT_FALSE(g->paused);
    roundKeyDown(*g, Key::C);
    EXPECT_TRUE(g->camera->topDown);
    roundMouseMotion(*g, 10, 10); // not dragging
    EXPECT_EQ(g->camera->horizontalAngle, 0);
    // The last argument decides whether the press starts a drag. Motion turns the camera only
    // between such a press and the release.
    roundMouseDown(*g, 100, 100, false);
    EXPECT_FALSE(g->dragging);
    roundMouseDown(*g, 100, 100, true);
    // The camera turns by the distance from the last mouse position, one unit for each pixel.
    // Moving from x 100 to 90 raises the horizontal angle from 0 to 10, so it turns against the
    // mouse.
    roundMouseMotion(*g, 90, 110);
    EXPECT_EQ(g->camera->horizontalAngle, 10);
    EXPECT_EQ(g->camera->verticalAngle, 80);
    roundMouseUp(*g);
    EXPECT_FALSE(g->dragging);
}

TEST(RoundRules, HeldKeys) {
    auto g = newGame();
    g->playing = kRound;
    g->page = kHud;
    HeldKeys t;
    t.t = true;
    // Textures start on, so three flips give off, on, off.
    for (int frame = 0; frame < 3; ++frame)
        roundHeldKeys(*g, t); // flips in every frame it is held
    EXPECT_FALSE(g->textures);

    // Two keys held in the same frame must both act: Space burns one unit of fuel, 10000 to 9999,
    // and Up takes half a degree off the pitch, 90 to 89.5.
    HeldKeys thrust;
    thrust.space = true;
    thrust.up = true;
    beginRoundFrame(*g);
    roundHeldKeys(*g, thrust);
    EXPECT_EQ(g->rocket->fuel, 9999);
    EXPECT_EQ(g->rocket->pitch, 89.5);
    EXPECT_TRUE(g->arrowPressed);
    // arrowPressed holds for one frame. beginRoundFrame clears it and a held arrow has to set it
    // again, so beginRoundFrame must run before roundHeldKeys in each frame.
    beginRoundFrame(*g);
    EXPECT_FALSE(g->arrowPressed);
    // A frame without Space counts as releasing it. The single burning frame built a thrust of
    // 0.1, and a release takes off up to 0.15, so the thrust is back at 0 after one frame.
    roundHeldKeys(*g, HeldKeys{});
    EXPECT_NEAR(g->rocket->thrust, 0, 1e-12);
    EXPECT_TRUE(g->rocket->engineOff);

    HeldKeys m;
    m.m = true;
    roundHeldKeys(*g, m);
    EXPECT_EQ(g->playing, kMenu);
    EXPECT_EQ(g->page, kMainMenu);
    EXPECT_TRUE(g->paused);

    // The M key has just put the game into the menu, yet R still resets the rocket and clears the
    // asteroid hit: roundHeldKeys acts on R here without regard to playing.
    HeldKeys r;
    r.r = true;
    g->rocket->position.y = 7;
    g->asteroidHit = true;
    roundHeldKeys(*g, r);
    EXPECT_EQ(g->rocket->position.y, 100);
    EXPECT_FALSE(g->asteroidHit);

    // The pointer to member runs the same check for Escape and Q. Each gets its own game, since
    // quit stays set once a key has raised it.
    for (bool HeldKeys::*quitKey : {&HeldKeys::escape, &HeldKeys::q}) {
        auto q = newGame();
        HeldKeys k;
        k.*quitKey = true;
        roundHeldKeys(*q, k);
        EXPECT_TRUE(q->quit);
    }
}

TEST(RoundRules, HeldF11SwitchesOncePerPress) {
    auto g = newGame();
    HeldKeys f11;
    f11.f11 = true;
    int switches = 0;
    // toggleFullScreen is true in the first frame of a hold and false in the frames after it, so
    // adding it up counts the switches. The game has to remember between calls that the key was
    // down, or the window would flip in every frame.
    for (int frame = 0; frame < 5; ++frame)
        switches += roundHeldKeys(*g, f11).toggleFullScreen;
    EXPECT_EQ(switches, 1);
    // A frame with the key up ends the hold, after which the next press switches again.
    roundHeldKeys(*g, HeldKeys{});
    EXPECT_TRUE(roundHeldKeys(*g, f11).toggleFullScreen);
}

// Waiting is right only when the next frame would change nothing. A paused round still has to run
// its frames while Space, an arrow or t is held, because those keys act in each frame; in the menu
// a held key makes no difference. Quitting must never wait, or the program would hang until
// another event arrived.
TEST(RoundRules, WhenTheProgramWaitsForInput) {
    auto g = newGame();
    HeldKeys none, space, arrow, t;
    space.space = true;
    arrow.left = true;
    t.t = true;
    struct Case {
        const char* what;
        int playing;
        bool paused, quit;
        HeldKeys held;
        bool waits;
    } cases[] = {
        {"the menu", kMenu, true, false, none, true},
        {"the menu with a key down", kMenu, true, false, space, true},
        {"a round in play", kRound, false, false, none, false},
        {"a paused round", kRound, true, false, none, true},
        {"a paused round, Space held (it burns fuel every frame)", kRound, true, false, space, false},
        {"a paused round, an arrow held", kRound, true, false, arrow, false},
        {"a paused round, t held (textures flip every frame)", kRound, true, false, t, false},
        {"the message, asteroids flying", kMessageShown, false, false, none, false},
        {"the message, paused", kMessageShown, true, false, none, true},
        {"leaving", kMenu, true, true, none, false},
    };
    // Each case sets playing, paused and quit anew, so one game can serve the whole table.
    for (const Case& c : cases) {
        g->playing = c.playing;
        g->paused = c.paused;
        g->quit = c.quit;
        EXPECT_EQ(waitsForInput(*g, c.held), c.waits) << c.what;
    }
}

TEST(RoundRules, SceneObjectsAreReplacedNotAdded) {
    auto g = newGame();
    // Moves the old rocket up to y 100 and switches the camera to top-down, so the values checked
    // below can come only from newly built objects.
    resetRocket(*g->rocket);
    g->camera->topDown = true;
    g->makeSceneObjects(5000);
    EXPECT_EQ(g->rocket->position.y, 50); // a new rocket at its construction place
    EXPECT_FALSE(g->camera->topDown);
    // The new timer counts from the 5000 given to makeSceneObjects: 5040 - 5000 = 40.
    EXPECT_EQ(g->timer->read(5040), 40u);
}

TEST(RoundRules, LightAndSimulation) {
    auto g = newGame();
    // A step adds 0.1 degrees. 359.95 + 0.1 passes 360, and the angle is then set to 0 instead of
    // keeping the 0.05 left over, so the next frame gives 0.1.
    g->lightAngle = 359.95;
    beginRoundFrame(*g);
    EXPECT_EQ(g->lightAngle, 0);
    beginRoundFrame(*g);
    EXPECT_NEAR(g->lightAngle, 0.1, 1e-12);
    g->lightMoving = false;
    beginRoundFrame(*g);
    EXPECT_NEAR(g->lightAngle, 0.1, 1e-12);

    g->paused = true;
    simulateFrame(*g, 1000);
    EXPECT_EQ(g->rocket->position.y, 50);
    g->paused = false;
    // Speed scales the elapsed time: 500 ms at speed 2 count as one second. Free fall at 5 then
    // takes 5 / 2 = 2.5 off the height, 50 to 47.5.
    g->speed = 2;
    simulateFrame(*g, 500);
    EXPECT_DOUBLE_EQ(g->rocket->position.y, 47.5);
    EXPECT_NEAR(g->sun.x, 1012, 1e-3);
}

// The camera follows the rocket, 20 behind it on z, and stays above the
// ground: after a crash at the foot of a slope the eye would be inside it.
TEST(RoundRules, CameraFollowsTheRocketAboveTheGround) {
    auto g = newGame();
    g->rocket->position = {512, -96, 512};
    aimCamera(*g);
    EXPECT_FLOAT_EQ(g->camera->eyeY, -96);
    EXPECT_FLOAT_EQ(g->camera->eyeZ, 532);
    // The cliff starts behind the rocket at z 512 but in front of the eye at z 532, so the ground
    // under the eye is the higher one. The eye is lifted to 1.5 above it, -70 + 1.5 = -68.5, while
    // the target stays on the rocket at -96.
    for (int z = 520; z < kFieldSize; ++z) // a cliff 30 high from z 520 on
        for (int x = 0; x < kFieldSize; ++x)
            g->field.height(x, z) = -70;
    aimCamera(*g);
    EXPECT_FLOAT_EQ(g->camera->eyeY, -68.5f);
    EXPECT_FLOAT_EQ(g->camera->eyeZ, 532);
    EXPECT_FLOAT_EQ(g->camera->targetY, -96);
}

// ---------------------------------------------------------------- collisions

// A rocket resting 4 above flat ground at -20, on the pad at (512, 512).
std::unique_ptr<Game> touchingDown(double speed) {
    auto g = newGame();
    flatField(g->field, -20, 512, 512);
    g->playing = kRound;
    g->page = kHud;
    g->paused = false;
    // The position is the nose and the body reaches 4 below it, so the tail is level with the
    // ground at -20. At 512.3 the axis passes about 0.42 from the vertex (512, 512), which lies
    // within the body.
    g->rocket->position = {512.3, -16, 512.3};
    g->rocket->velocity = {0, -speed, 0};
    return g;
}

TEST(Collisions, GoodTouchDownLandsAndRaisesTheLevel) {
    auto g = touchingDown(1);
    checkCollisions(*g);
    EXPECT_TRUE(g->landed);
    EXPECT_FALSE(g->crashed);
    // checkCollisions itself raises the level at the moment of landing; settleRound later only
    // shows the message.
    EXPECT_EQ(g->level, 2);
    EXPECT_TRUE(g->rocket->frozen);
}

TEST(Collisions, FastTouchDownCrashes) {
    auto g = touchingDown(8);
    checkCollisions(*g);
    EXPECT_FALSE(g->landed);
    EXPECT_TRUE(g->crashed);
    EXPECT_EQ(g->level, 1);
}

TEST(Collisions, AsteroidHitWithAGoodTouchDownCrashes) {
    auto g = touchingDown(1);
    // The asteroid is centred on the base of the nose cone, 1.5 below the nose at -16. Without it
    // this touch-down would be a landing, so the test shows that the hit outweighs a good verdict
    // and that the level does not rise.
    Asteroid& a = g->asteroids[20];
    a.x = 512.3;
    a.y = -17.5;
    a.z = 512.3;
    a.radius = 1;
    checkCollisions(*g);
    EXPECT_TRUE(g->asteroidHit);
    EXPECT_TRUE(a.hit);
    EXPECT_FALSE(g->asteroids[19].hit);
    EXPECT_TRUE(g->crashed);
    EXPECT_FALSE(g->landed);
    EXPECT_EQ(g->level, 1);
}

TEST(Collisions, FlyingRocketRespawnsFallenAsteroids) {
    auto g = newGame();
    g->rocket->position = {512, 50, 512};
    // The height where an asteroid counts as fallen lies between -29 and -31. Asteroid 3 is below
    // it and must respawn; asteroid 4 is just above it and must keep its place.
    for (Asteroid& a : g->asteroids)
        a.y = 0;
    g->asteroids[3].y = -31;
    g->asteroids[4].y = -29;
    {
        ScriptedRandom rnd({500, 700});
        checkCollisions(*g);
    }
    // The first scripted number, 500, becomes x 500 - 312 = 188, and a respawned asteroid starts
    // at y -10.
    EXPECT_EQ(g->asteroids[3].x, 188);
    EXPECT_EQ(g->asteroids[3].y, -10);
    EXPECT_EQ(g->asteroids[4].y, -29);
    EXPECT_FALSE(g->crashed);
    EXPECT_FALSE(g->landed);
}

TEST(Collisions, VerticesBeyondTheGridAreSkipped) {
    // A rocket that overshot the far corner: its neighbourhood reaches past
    // row and column 1023.
    for (double edge : {1021.5, 2.0}) {
        // The tail ends at -99, one unit above the ground, so no real vertex can touch it. The
        // place 2.0 makes the same check at the near corner, where the neighbourhood would run
        // below index 0. Reading outside the grid could produce a height that looks like a
        // contact.
        auto g = newGame();
        g->rocket->position = {edge, -95, edge};
        checkCollisions(*g);
        EXPECT_FALSE(g->crashed) << edge;
        EXPECT_FALSE(g->rocket->frozen) << edge;
    }
    auto g = newGame();
    // At y -97 the ground is 3 below the nose, within the body's reach, and vertices 1022 and 1023
    // are half a unit from the axis on x and z. Skipping must therefore stop at the grid's edge
    // and not drop its last row. The corner is off the pad, hence a crash.
    g->rocket->position = {1022.5, -97, 1022.5}; // the last row still touches
    checkCollisions(*g);
    EXPECT_TRUE(g->crashed);
}

TEST(Collisions, AJudgedRocketIsNotJudgedAgainAfterTheMenu) {
    auto g = touchingDown(1);
    checkCollisions(*g);
    settleRound(*g);
    ASSERT_EQ(g->level, 2);
    ASSERT_EQ(g->page, kMessage);
    HeldKeys m;
    m.m = true;
    roundHeldKeys(*g, m); // back to the menu from the message
    ASSERT_EQ(g->playing, kMenu);
    g->selected = 0;
    menuKeyDown(*g, Key::Return); // New Game
    // The rocket is still the judged one, since New Game does not replace it. settleRound has to
    // bring the message back without counting the landing again, so the level stays at 2 over
    // several frames.
    for (int frame = 0; frame < 3; ++frame)
        settleRound(*g);
    EXPECT_EQ(g->level, 2);
    EXPECT_EQ(g->playing, kMessageShown);
    EXPECT_EQ(g->page, kMessage);
    EXPECT_EQ(g->message, "Felicitaciones, has aterrizado");
    roundKeyDown(*g, Key::Return); // the round goes on from a new rocket
    EXPECT_EQ(g->page, kHud);
    EXPECT_FALSE(g->rocket->judged);
}

// Here the message of a crash is left by M, reopened by settleRound and finally left by Return.
// The life is taken on Return and not when the message opens, so seeing it more than once still
// costs one life, 3 to 2.
TEST(Collisions, AJudgedCrashCostsOneLife) {
    auto g = touchingDown(9);
    checkCollisions(*g);
    settleRound(*g);
    HeldKeys m;
    m.m = true;
    roundHeldKeys(*g, m);
    menuKeyDown(*g, Key::Return);
    settleRound(*g);
    settleRound(*g);
    roundKeyDown(*g, Key::Return);
    EXPECT_EQ(g->lives, 2);
}

// ---------------------------------------------------------------- pages

TEST(Pages, Texts) {
    // Red marks the selected row, and the argument is that row's index.
    auto menu = mainMenuRows(1);
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].label, "New Game");
    EXPECT_EQ(menu[1].label, "Settings");
    EXPECT_EQ(menu[2].label, "Exit");
    EXPECT_FALSE(menu[0].red);
    EXPECT_TRUE(menu[1].red);

    auto s = settingsRows(6, true, false, true, true, 2, 1.0);
    // Row i here is the item that selected == i acts on in the settings menu, so the order of the
    // rows and that of the key handling have to change together. The third row has no value: its
    // label switches between INTERPOLADO and FACETADO.
    const char* labels[] = {"WireFrame: ", "Textura:", "INTERPOLADO", "Movimiento Luz: ", "Color Luz: ", "Velocidad: ", "Volver"};
    const char* values[] = {"SI", "NO", "", "SI", "VERDE", "1.00", ""};
    ASSERT_EQ(s.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(s[i].label, labels[i]);
        EXPECT_EQ(s[i].value, values[i]);
        EXPECT_EQ(s[i].red, i == 6);
    }
    EXPECT_EQ(settingsRows(0, false, true, false, false, 0, 12.5)[2].label, "FACETADO");
    // Indexed by lightColour, whose starting value 3 shows as COMUN.
    const char* colours[] = {"ROJA", "AZUL", "VERDE", "COMUN"};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(settingsRows(0, false, true, false, false, c, 1)[4].value, colours[c]);

    auto hud = hudRows(1, 3, 10000);
    EXPECT_EQ(hud[0].label + hud[0].value, "Nivel: 1");
    EXPECT_EQ(hud[1].label + hud[1].value, "Vidas: 3");
    EXPECT_EQ(hud[2].label + hud[2].value, "Combustible: 10000");
    EXPECT_TRUE(hud[2].red);
    EXPECT_EQ(messageRows("Game Over!")[0].label, "Game Over!");
}

TEST(Pages, SpeedFormatAndSizes) {
    struct Speed {
        double v;
        const char* text;
    } speeds[] = {{1.0, "1.00"}, {12.5, "12.50"}, {0.5, "0.50"}, {10, "10.00"}};
    for (const Speed& s : speeds)
        EXPECT_EQ(formatSpeed(s.v), s.text);
    // The side is the smallest power of two that holds the pixels: 100 gives 128, 128 stays, 129
    // needs 256. Zero and negative sizes give 1.
    struct Side {
        int pixels, side;
    } sides[] = {{100, 128}, {23, 32}, {128, 128}, {129, 256}, {1, 1}, {0, 1}, {-5, 1}};
    for (const Side& s : sides)
        EXPECT_EQ(textureSide(s.pixels), s.side) << s.pixels;
    // Rows go down the page by twice the font size: 500 - 2 * 23 = 454.
    EXPECT_EQ(nextRowY(500, 23), 454);
    EXPECT_EQ(kHudLayout.y, 750);
    EXPECT_EQ(kMessageLayout.fontSize, 40);
}

// ---------------------------------------------------------------- paths

TEST(AssetPaths, FolderFromTheProgramPath) {
    const std::string longFolder = "/" + std::string(300, 'd') + "/";
    // The folder is everything up to and including the last separator, with a backslash turned
    // into a slash. A bare name, an empty string and a null pointer give an empty folder, which
    // leaves the asset paths relative to the working directory.
    struct Case {
        const char* program;
        std::string folder;
    } cases[] = {
        {"/opt/games/Ostrel", "/opt/games/"},
        {"./Ostrel", "./"},
        {"Ostrel", ""},
        {"", ""},
        {nullptr, ""},
        {"juegos\\Ostrel", "juegos/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(executableFolder(c.program), c.folder) << (c.program ? c.program : "(null)");
    // No length limit on the folder.
    EXPECT_EQ(executableFolder((longFolder + "Ostrel").c_str()), longFolder);
    // The folder brings its own closing slash, so assetPath joins the parts without adding one and
    // turns the backslashes in the asset's name into slashes.
    EXPECT_EQ(assetPath(longFolder, "imagenes\\mapa.png"), longFolder + "imagenes/mapa.png");
    EXPECT_EQ(assetPath("", "imagenes\\ab-7.png"), "imagenes/ab-7.png");
    EXPECT_EQ(assetPath("/opt/games/", "imagenes\\sb1.png"), "/opt/games/imagenes/sb1.png");
}

TEST(AssetPaths, TheRunFoldersFontIsTriedFirst) {
    // Must be a writable array, because mkdtemp replaces the X characters in place with the name
    // it made.
    char tmpl[] = "/tmp/ostrel-font-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string folder = std::string(tmpl) + "/";
    const std::string system = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
    // The folder is still empty, so its arial.ttf is not offered. Once the file exists it comes
    // before the system font.
    EXPECT_EQ(overlayFontCandidates(folder), std::vector<std::string>{system});
    { std::ofstream(folder + "arial.ttf") << "x"; }
    EXPECT_EQ(overlayFontCandidates(folder), (std::vector<std::string>{folder + "arial.ttf", system}));
    // The file has to go first, since rmdir removes only an empty folder.
    std::remove((folder + "arial.ttf").c_str());
    rmdir(tmpl);
}

} // namespace
