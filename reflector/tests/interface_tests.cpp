/*
 * Drives the input, the cameras, the lights, the options panel and the on-screen texts by calling
 * them directly, with hand-made SDL events and pointer positions in place of a player. Events are
 * followed from the dispatcher to its listeners, and clicks from the panel into Settings, whose
 * changes reach the lights. The managers are singletons that outlive a test, so state left behind
 * reaches the tests that run after it.
 */
#include "CameraManager.h"
#include "EventHandler.h"
#include "HUD.h"
#include "LightingManager.h"
#include "Pondra.h"
#include "Settings.h"
#include "SettingsMenu.h"
#include "Sign.h"
#include "TextRenderer.h"
#include "World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Logs the calls it receives in order, so one comparison checks which handlers ran, how often and
// in what sequence.
class Recorder : public KeyboardListener, public MouseListener {
public:
    std::vector<std::string> log;
    void upPressed() override { log.push_back("up"); }
    void upReleased() override { log.push_back("up-"); }
    void enterPressed() override { log.push_back("enter"); }
    void aPressed() override { log.push_back("a"); }
    void leftButtonDown() override { log.push_back("left"); }
    void wheelUp() override { log.push_back("wheel"); }
    void mouseMoved(double xrel, double yrel, double x, double y) override
    {
        log.push_back("move " + std::to_string(static_cast<int>(xrel)) + " " + std::to_string(static_cast<int>(yrel)) +
                      " " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
    }
};

SDL_Event keyEvent(Uint8 type, SDLKey key)
{
    // SDL_Event is a union whose members begin with the type byte, so both assignments write the
    // same byte; zeroing it first leaves the unused fields at 0.
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event buttonEvent(Uint8 type, Uint8 button)
{
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = button;
    return e;
}

} // namespace

TEST(EventHandler, EveryListenerGetsEveryEventOfItsKind)
{
    EventHandler* events = EventHandler::getInstance();
    Recorder first, second;
    events->addKeyboardListener(&first);
    events->addKeyboardListener(&second);
    events->addMouseListener(&first);
    events->addKeyboardListener(nullptr);

    EXPECT_FALSE(events->dispatch(keyEvent(SDL_KEYDOWN, SDLK_UP)));
    EXPECT_FALSE(events->dispatch(keyEvent(SDL_KEYUP, SDLK_UP)));
    EXPECT_FALSE(events->dispatch(keyEvent(SDL_KEYDOWN, SDLK_x))); // not a game key
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = -3;
    motion.motion.yrel = 4;
    motion.motion.x = 100;
    motion.motion.y = 200;
    EXPECT_FALSE(events->dispatch(motion));
    EXPECT_FALSE(events->dispatch(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT)));
    EXPECT_FALSE(events->dispatch(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP))); // ignored
    // SDL reports a wheel notch as a button press and a release. Only the release counts here, so
    // one notch is logged once.
    EXPECT_FALSE(events->dispatch(buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELUP)));

    EXPECT_EQ(first.log, (std::vector<std::string>{"up", "up-", "move -3 4 100 200", "left", "wheel"}));
    // The second recorder listens to the keyboard only, so the motion and the buttons never reach
    // it.
    EXPECT_EQ(second.log, (std::vector<std::string>{"up", "up-"}));

    // The recorders live on the stack, so the dispatcher must let go of them before the test
    // returns.
    events->removeKeyboardListener(&first);
    events->removeKeyboardListener(&second);
    events->removeMouseListener(&first);
}

TEST(EventHandler, EscapeAndCloseEndTheProgram)
{
    EventHandler* events = EventHandler::getInstance();
    // dispatch returns true when the program should end, and for Escape both the press and the
    // release do so.
    EXPECT_TRUE(events->dispatch(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE)));
    EXPECT_TRUE(events->dispatch(keyEvent(SDL_KEYUP, SDLK_ESCAPE)));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(events->dispatch(quit));
}

TEST(EventHandler, EventsAfterAQuitStayQueued)
{
    // The dummy driver needs no display, and it has to be chosen before SDL_Init reads the
    // variable.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_NE(SDL_SetVideoMode(64, 48, 32, SDL_SWSURFACE), nullptr) << SDL_GetError();
    SDL_Event event;
    // Empties the queue of events that opening the video mode may have left, so that only the
    // three pushed below are counted.
    while (SDL_PollEvent(&event)) {
    }
    Recorder recorder;
    EventHandler* events = EventHandler::getInstance();
    events->addKeyboardListener(&recorder);
    SDL_Event up = keyEvent(SDL_KEYDOWN, SDLK_UP), escape = keyEvent(SDL_KEYDOWN, SDLK_ESCAPE),
              enter = keyEvent(SDL_KEYDOWN, SDLK_RETURN);
    SDL_PushEvent(&up);
    SDL_PushEvent(&escape);
    SDL_PushEvent(&enter);
    EXPECT_TRUE(events->pollEvents());
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"up"}));
    // The Return key is still queued: polling stopped at Escape and did not drain the rest.
    ASSERT_EQ(SDL_PollEvent(&event), 1);
    EXPECT_EQ(event.key.keysym.sym, SDLK_RETURN);
    EXPECT_FALSE(events->pollEvents());
    events->removeKeyboardListener(&recorder);
    SDL_Quit();
}

TEST(Pondra, StepIsCappedAndScaled)
{
    EXPECT_DOUBLE_EQ(Pondra::stepSeconds(16, 1.0f), 0.016);
    EXPECT_DOUBLE_EQ(Pondra::stepSeconds(50, 2.0f), 0.1);
    EXPECT_DOUBLE_EQ(Pondra::stepSeconds(100, 1.0f), 0.1);
    EXPECT_DOUBLE_EQ(Pondra::stepSeconds(7000, 1.0f), 0.1); // a slow start-up
    // The cap of 100 ms comes before the speed factor: 7000 ms becomes 0.1 s, and times 10 gives
    // 1.0. Capping last would give 0.1 here and hold back the fast speeds.
    EXPECT_DOUBLE_EQ(Pondra::stepSeconds(7000, 10.0f), 1.0);
    EXPECT_DOUBLE_EQ(Pondra::stepSeconds(0, 1.0f), 0.0);
}

TEST(Pondra, KeysPauseAndQuit)
{
    Pondra* app = Pondra::getInstance();
    app->setPaused(false);
    app->pPressed();
    EXPECT_TRUE(app->isPaused());
    // Pausing toggles on the press alone; a release that toggled as well would undo it at once.
    app->pReleased();
    EXPECT_TRUE(app->isPaused());
    app->pPressed();
    EXPECT_FALSE(app->isPaused());
    app->f11Pressed();
    EXPECT_FALSE(Settings::getInstance()->getFullscreen());
    EXPECT_FALSE(app->isQuitRequested());
    app->qPressed();
    EXPECT_TRUE(app->isQuitRequested());
}

TEST(Cameras, CycleOrbitAerialCockpit)
{
    World::getInstance();
    CameraManager* cameras = CameraManager::getInstance();
    cameras->setCameraType(1);
    EXPECT_EQ(cameras->getActiveCamera(), cameras->getSpotCamera());
    // Each press steps the type down by one and wraps from 0 to 2, here starting at 1.
    const int expected[] = {0, 2, 1, 0};
    for (int type : expected) {
        cameras->aPressed();
        EXPECT_EQ(cameras->getCameraType(), type);
    }
    EXPECT_EQ(cameras->getActiveCamera(), cameras->getAerialCamera());
    cameras->setCameraType(7); // unknown: keeps the camera, next is aerial
    EXPECT_EQ(cameras->getActiveCamera(), cameras->getAerialCamera());
    cameras->aPressed();
    EXPECT_EQ(cameras->getCameraType(), 0);
    cameras->setCameraType(1);
}

TEST(Cameras, RightDragTurnsTheActiveCameraOnly)
{
    World::getInstance();
    CameraManager* cameras = CameraManager::getInstance();
    cameras->setCameraType(1);
    Camera* orbit = cameras->getSpotCamera();
    orbit->setYaw(0);
    orbit->setPitch(0.2);
    cameras->mouseMoved(640, 0, 0, 0); // not dragging
    EXPECT_EQ(orbit->getYaw(), 0);
    cameras->rightButtonDown();
    // A drag turns by one radian per 800 pixels across and per 600 down: 640 / 800 = 0.8 of yaw,
    // and 240 / 600 = 0.4 added to the pitch of 0.2.
    cameras->mouseMoved(640, 240, 0, 0);
    EXPECT_NEAR(orbit->getYaw(), 0.8, 1e-12);
    EXPECT_NEAR(orbit->getPitch(), 0.6, 1e-12);
    cameras->rightButtonUp();
    cameras->mouseMoved(640, 0, 0, 0);
    EXPECT_NEAR(orbit->getYaw(), 0.8, 1e-12);

    // Switching keeps the angles; c resets the active camera to pitch 0.
    cameras->setCameraType(2);
    EXPECT_NEAR(orbit->getYaw(), 0.8, 1e-12);
    cameras->setCameraType(1);
    cameras->cPressed();
    EXPECT_EQ(orbit->getYaw(), 0);
    EXPECT_EQ(orbit->getPitch(), 0);
    orbit->setPitch(0.2);
}

TEST(Cameras, AerialViewHasYawZeroSoForwardIsMinusZ)
{
    World::getInstance();
    CameraManager* cameras = CameraManager::getInstance();
    cameras->setCameraType(0);
    cameras->rightButtonDown();
    cameras->mouseMoved(300, 0, 0, 0);
    cameras->rightButtonUp();
    // The same drag would turn the orbit camera by 300 / 800 = 0.375, but here the yaw stays 0, so
    // the arrow keys keep their directions on the map.
    EXPECT_EQ(cameras->getActiveCamera()->getYaw(), 0);
    cameras->setCameraType(1);
}

TEST(Lights, WheelTiltStopsAtAQuarterTurn)
{
    LightingManager* lights = LightingManager::getInstance();
    lights->resetSpot();
    for (int i = 0; i < 3; ++i)
        lights->wheelUp();
    EXPECT_LT(lights->getSpotTilt(), M_PI / 2);
    lights->wheelUp();
    // The fourth notch stops exactly on the limit, not one step past it, and forty notches the
    // other way stop at the opposite limit.
    EXPECT_EQ(lights->getSpotTilt(), M_PI / 2);
    for (int i = 0; i < 40; ++i)
        lights->wheelDown();
    EXPECT_EQ(lights->getSpotTilt(), -M_PI / 2);
    lights->resetSpot();
    EXPECT_EQ(lights->getSpotTilt(), LightingManager::initialTilt);
    // The initial beam points forward (-z) and about 22 degrees down.
    const Vector3d beam = lights->spotBeam();
    EXPECT_NEAR(std::atan2(-beam.y, -beam.z) * 180 / M_PI, 22.1, 0.1);
}

TEST(Lights, ColoursAndSunPositions)
{
    EXPECT_EQ(LightingManager::colourOf(0), Vector3d(1, 0, 0));
    EXPECT_EQ(LightingManager::colourOf(1), Vector3d(0, 0, 1));
    EXPECT_EQ(LightingManager::colourOf(2), Vector3d(1, 1, 1));
    EXPECT_EQ(LightingManager::colourOf(3), Vector3d(1, 1, 0));
    EXPECT_EQ(LightingManager::colourOf(4), Vector3d(0, 1, 0));
    // Numbers outside 0 to 4, negative ones included, fall back to white.
    EXPECT_EQ(LightingManager::colourOf(9), Vector3d(1, 1, 1));
    EXPECT_EQ(LightingManager::colourOf(-1), Vector3d(1, 1, 1));

    World* world = World::getInstance();
    const double X = world->getXExtent(), Z = world->getZExtent();
    Settings* settings = Settings::getInstance();
    const struct {
        int setting;
        Vector3d sun;
    } cases[] = {{0, {X / 2, 500, Z}}, {1, {X, 500, Z / 2}}, {2, {X / 2, 500, 0}}, {3, {0, 500, Z / 2}}};
    for (const auto& c : cases) {
        // The sun stands at height 500 over the middle of one edge of the map. No frame is run
        // between the two calls, so a change in Settings must already show in the next query.
        settings->setSunPosition(c.setting);
        EXPECT_EQ(LightingManager::getInstance()->getSunPosition(), c.sun) << c.setting;
    }
    settings->setSunPosition(8); // leaves it where it was
    EXPECT_EQ(LightingManager::getInstance()->getSunPosition(), cases[3].sun);
    settings->restoreDefaults();
}

namespace {

// Gives each test default settings, a paused game, since the panel takes clicks only while paused,
// and a new menu that has seen no pointer movement yet.
class Panel : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings::getInstance()->restoreDefaults();
        Pondra::getInstance()->setPaused(true);
    }
    void TearDown() override
    {
        Settings::getInstance()->restoreDefaults();
        Pondra::getInstance()->setPaused(false);
    }
    SettingsMenu menu;
};

} // namespace

TEST_F(Panel, ClicksChangeTheSettingUnderThePointer)
{
    Settings* s = Settings::getInstance();
    struct Case {
        const char* what;
        double x, y;
        std::function<bool()> changed;
    };
    const Case cases[] = {
        {"shading", 460, 130, [&] { return !s->getSmoothShading(); }},
        {"wireframe", 460, 185, [&] { return s->getWireframe(); }},
        {"textures", 460, 240, [&] { return !s->getTextures(); }},
        {"speed", 450, 90, [&] { return s->getSpeed() == 2.0f; }},
        {"sun", 460, 280, [&] { return s->getSunPosition() == 0; }},
        {"light colour", 510, 280, [&] { return s->getLightColour() == 3; }},
        {"flight-simulator view", 460, 330, [&] { return s->getFlightSimView(); }},
    };
    for (const Case& c : cases) {
        // The checks compare with the defaults (speed 1 to 2, colour 2 to 3), so the change of the
        // case before has to be undone first.
        s->restoreDefaults();
        EXPECT_TRUE(menu.click(c.x, c.y)) << c.what;
        EXPECT_TRUE(c.changed()) << c.what;
    }
}

TEST_F(Panel, BoundsAreExclusiveAndOnlyWhilePaused)
{
    Settings* s = Settings::getInstance();
    // The first four points lie on the four edges of the shading box (x 436 to 487, y 119 to 154),
    // the next two on the left and right edges of the speed box; an edge counts as outside.
    const double edges[][2] = {{436, 130}, {487, 130}, {460, 119}, {460, 154}, {385, 90}, {537, 90}, {0, 0}};
    for (const auto& e : edges) {
        EXPECT_FALSE(menu.click(e[0], e[1])) << e[0] << "," << e[1];
    }
    EXPECT_TRUE(s->getSmoothShading());
    EXPECT_EQ(s->getSpeed(), 1.0f);

    Pondra::getInstance()->setPaused(false);
    EXPECT_FALSE(menu.click(460, 185));
    EXPECT_FALSE(s->getWireframe());
}

TEST_F(Panel, ClickBeforeAnyMotionDoesNothing)
{
    // The press handler takes no position; the panel uses the last one from mouseMoved and ignores
    // the press while there is none.
    menu.leftButtonDown();
    EXPECT_EQ(Settings::getInstance()->getSpeed(), 1.0f);
    menu.mouseMoved(0, 0, 450, 90);
    menu.leftButtonDown();
    EXPECT_EQ(Settings::getInstance()->getSpeed(), 2.0f);
}

TEST_F(Panel, CyclesOfSpeedSunAndColour)
{
    Settings* s = Settings::getInstance();
    const float speeds[] = {2, 4, 10, 0.5f, 1};
    for (float want : speeds) {
        menu.click(450, 90);
        EXPECT_EQ(s->getSpeed(), want);
    }
    EXPECT_STREQ(SettingsMenu::speedName(0.5f), "Slow");
    EXPECT_STREQ(SettingsMenu::speedName(10), "Hyperfast");
    EXPECT_EQ(SettingsMenu::nextSpeed(3.0f), 3.0f);

    // The sun steps down from its default of 1 and wraps from 0 to 3; the colour below steps up
    // from 2 and wraps from 4 to 0.
    const int suns[] = {0, 3, 2, 1, 0};
    for (int want : suns) {
        menu.click(460, 280);
        EXPECT_EQ(s->getSunPosition(), want);
    }
    const int colours[] = {3, 4, 0, 1, 2};
    for (int want : colours) {
        menu.click(510, 280);
        EXPECT_EQ(s->getLightColour(), want);
    }
    s->setLightColour(17);
    menu.click(510, 280);
    // An unknown colour number goes to 2, white, and so back into the cycle.
    EXPECT_EQ(s->getLightColour(), 2);
}

TEST(Overlay, HudAndSignTexts)
{
    EXPECT_EQ(HUD::fuelText(2000), "Combustible: 2000");
    EXPECT_EQ(HUD::fuelText(19.75), "Combustible: 19.75");
    // Numbers are shown with six significant digits, so 1834.123456 keeps only two decimals.
    EXPECT_EQ(HUD::fuelText(1834.123456), "Combustible: 1834.12");
    EXPECT_EQ(HUD::scoreText(-200), "Puntaje: -200");
    EXPECT_EQ(HUD::scoreText(0), "Puntaje: 0");
    EXPECT_EQ(HUD::altitudeText(200, 54.5), "Altura: 145.5");
    EXPECT_EQ(HUD::altitudeText(50, 54.5), "Altura: 0");
    EXPECT_EQ(HUD::altitudeText(54.5, 54.5), "Altura: 0");
    EXPECT_EQ(HUD::levelText(), "Nivel: 1");
    EXPECT_STREQ(Sign::textFor(World::won), "Ganaste!");
    EXPECT_STREQ(Sign::textFor(World::lost), "Perdiste!");
    EXPECT_STREQ(Sign::textFor(World::playing), "");
}

// The font check at start-up: a font file cut short opens but its glyphs are
// empty, so the game says it goes on without text, as for a missing one.
TEST(TextRenderer, FontProblemTellsAMissingOrDamagedFontFromAGoodOne)
{
    const char* saved = TextRenderer::fontPath;
    const std::string whole = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
    {
        // The block closes both files on leaving, so the cut copy is flushed to disk before
        // TextRenderer opens it.
        std::ifstream in(whole, std::ios::binary);
        ASSERT_TRUE(in) << "the test takes its font from fonts-liberation";
        std::vector<char> head(20000);
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream out("cut_font.ttf", std::ios::binary);
        out.write(head.data(), in.gcount());
    }
    TextRenderer::fontPath = "cut_font.ttf";
    EXPECT_EQ(TextRenderer::fontProblem(), "it draws no glyphs (a damaged file)");
    TextRenderer::fontPath = "no_such_font.ttf";
    EXPECT_EQ(TextRenderer::fontProblem(), "it cannot be opened");
    // fontPath is a bare pointer into whole, so it must be set back to saved before the string
    // goes out of scope.
    TextRenderer::fontPath = whole.c_str();
    EXPECT_EQ(TextRenderer::fontProblem(), "");
    TextRenderer::fontPath = saved;
    std::remove("cut_font.ttf");
}
