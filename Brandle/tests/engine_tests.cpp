/*
 * Drives scenes, entities, events and the module's controls by calling their methods directly, in
 * the order a running game would, and checks the state left behind. The scene tests use a
 * controller of their own and a log of destroyed ids, so the moment of each destruction can be
 * checked. Game, InputManager and CameraManager are single shared instances whose state outlasts a
 * test; tests that change them set the values they need first or put them back at the end.
 */
#include "CameraComponent.h"
#include "CameraManager.h"
#include "EffectComponent.h"
#include "Entity.h"
#include "FEvents.h"
#include "FScene.h"
#include "Game.h"
#include "GameOverGui.h"
#include "GameScene.h"
#include "InputAction.h"
#include "InputComponent.h"
#include "InputManager.h"
#include "MenuScene.h"
#include "MotionComponent.h"
#include "NaveCollisionAction.h"
#include "NaveInputAction.h"
#include "PhysicsComponent.h"
#include "PositionComponent.h"
#include "SceneController.h"
#include "TransformComponent.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- controller

struct Tracked : FScene {
    explicit Tracked(std::vector<int>* log_) : log(log_) {}
    // The controller destroys its remaining scenes in its own destructor, so a test must declare
    // the log before the controller for the log to be alive still.
    ~Tracked() override { log->push_back(id); }
    void activate() override { ++activations; }
    std::vector<int>* log;
    int activations = 0;
};

// Takes a chosen id, so that two scenes can compete for one entry. The logged number tells them
// apart: id 7000 with serial 1 gives 70001, with serial 2 gives 70002.
struct FixedId : FScene {
    FixedId(int fixedId, std::vector<int>* log_) : FScene(fixedId), log(log_) {}
    ~FixedId() override { log->push_back(id * 10 + serial); }
    std::vector<int>* log;
    int serial = 0;
};

TEST(SceneController, RegisteringOverAnIdDestroysTheOldScene) {
    std::vector<int> destroyed;
    SceneController controller;
    auto first = std::make_unique<FixedId>(7000, &destroyed);
    first->serial = 1;
    auto second = std::make_unique<FixedId>(7000, &destroyed);
    second->serial = 2;
    // Taken before the move; the object keeps its address when the unique_ptr changes hands, so
    // the pointer can be compared with what find returns.
    FScene* kept = second.get();
    EXPECT_TRUE(controller.registerScene(std::move(first)));
    EXPECT_FALSE(controller.registerScene(nullptr));
    EXPECT_TRUE(controller.registerScene(std::move(second)));
    // The first scene goes at the moment the second is registered, without waiting for a switch,
    // and the refused null has destroyed nothing.
    EXPECT_EQ(destroyed, std::vector<int>{70001});
    EXPECT_EQ(controller.find(7000), kept);
    controller.clear();
    EXPECT_EQ(destroyed, (std::vector<int>{70001, 70002}));
}

TEST(SceneController, UnknownIdsAreIgnoredAndSwitchesWaitForTheNextFrame) {
    std::vector<int> destroyed;
    SceneController controller;
    auto a = std::make_unique<Tracked>(&destroyed);
    Tracked* raw = a.get();
    controller.registerScene(std::move(a));
    // No scene has this id, so the lookup fails and next_ stays null; switchScene then returns
    // false before it touches current_.
    controller.requestScene(-5);
    EXPECT_FALSE(controller.hasPendingSwitch());
    EXPECT_FALSE(controller.switchScene());
    controller.requestScene(raw->id);
    // A request fills only the next slot. The current scene changes, and activate runs, in
    // switchScene.
    EXPECT_EQ(controller.current(), nullptr);
    EXPECT_TRUE(controller.switchScene());
    EXPECT_EQ(controller.current(), raw);
    EXPECT_EQ(raw->activations, 1);
}

TEST(SceneController, OnlyUnregisteredScenesAreDestroyedWhenLeft) {
    std::vector<int> destroyed;
    SceneController controller;
    auto menu = std::make_unique<Tracked>(&destroyed);
    auto loading = std::make_unique<Tracked>(&destroyed);
    auto mission = std::make_unique<Tracked>(&destroyed);
    // The ids are read now because the unique_ptrs are empty once the scenes are moved into the
    // controller.
    int menuId = menu->id, loadingId = loading->id, missionId = mission->id;
    controller.registerScene(std::move(menu));
    controller.registerScene(std::move(loading));
    controller.requestScene(menuId);
    controller.switchScene();
    controller.requestScene(loadingId);
    controller.switchScene(); // leaving the registered menu destroys nothing
    EXPECT_TRUE(destroyed.empty());
    // The mission becomes the next scene while the loading scene, still current, moves to the
    // detached list. It must survive until the switch, since current() still returns it.
    controller.handOver(std::move(mission), loadingId);
    EXPECT_TRUE(destroyed.empty()); // the loading scene is still current
    EXPECT_FALSE(controller.isRegistered(loadingId));
    EXPECT_TRUE(controller.isRegistered(missionId));
    controller.switchScene();
    EXPECT_EQ(destroyed, std::vector<int>{loadingId});
    controller.requestScene(menuId);
    controller.switchScene();
    // The mission is still registered, so leaving it for the menu adds nothing to the log.
    EXPECT_EQ(destroyed.size(), 1u);
    controller.clear();
    // One loading scene from before, plus the menu and the mission that clear releases.
    EXPECT_EQ(destroyed.size(), 3u);
}

TEST(SceneController, AFinishedMissionDroppedFromTheMenuIsDestroyedAtTheNextSwitch) {
    std::vector<int> destroyed;
    SceneController controller;
    auto menu = std::make_unique<Tracked>(&destroyed);
    auto mission = std::make_unique<Tracked>(&destroyed);
    auto loading = std::make_unique<Tracked>(&destroyed);
    int menuId = menu->id, missionId = mission->id, loadingId = loading->id;
    controller.registerScene(std::move(menu));
    controller.registerScene(std::move(mission));
    controller.requestScene(missionId);
    controller.switchScene();
    controller.requestScene(menuId);
    controller.switchScene(); // back at the menu: the mission stays for now
    EXPECT_TRUE(destroyed.empty());
    // The mission is neither current nor requested by now, yet unregister only moves it to the
    // detached list; the sweep in the next switchScene destroys it, whichever scene that switch
    // leads to.
    controller.unregister(missionId);
    controller.registerScene(std::move(loading));
    controller.requestScene(loadingId);
    controller.switchScene();
    EXPECT_EQ(destroyed, std::vector<int>{missionId});
    EXPECT_EQ(controller.current()->id, loadingId);
    controller.clear();
}

TEST(Game, FrameTimeIsTruncatedScaledAndZeroWhilePaused) {
    struct Case {
        std::uint32_t now, last;
        float scale;
        bool paused;
        int ms;
    };
    // The product is cut, not rounded: 10 ms × 0.15 = 1.5 gives 1, and 10 × 2.55 = 25.5 gives 25.
    // In the wrapped case 5 - 0xFFFFFFFB is 10 in unsigned 32-bit arithmetic. The last product,
    // 4,000,000 × 1e6, is far beyond an int and must come out as the cap.
    const Case cases[] = {
        {1033, 1000, 1.0f, false, 33},  {1010, 1000, 0.15f, false, 1},
        {1010, 1000, 2.55f, false, 25}, {1500, 1000, 1.0f, true, 0},
        {5, 0xFFFFFFFBu, 1.0f, false, 10}, // the tick count wrapped
        {4000000, 0, 1e6f, false, Game::kMaxFrameMs},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Game::frameTime(c.now, c.last, c.scale, c.paused), c.ms) << c.now << " " << c.scale;
}

TEST(Game, KeypadSpeedKeysChangeTheTimeScaleDownToAFloor) {
    Game& game = Game::instance();
    game.timeScale = 0.15f;
    game.onKeyDown(SDLK_KP_MINUS, KMOD_NONE, 0);
    // The step belongs to the call, not to the time passed, so update(0) is enough. Ten steps of
    // 0.01 would take 0.15 down to 0.05; the floor stops it at 0.1.
    for (int i = 0; i < 10; ++i) game.update(0);
    EXPECT_FLOAT_EQ(game.timeScale, 0.1f);
    game.onKeyUp(SDLK_KP_MINUS, KMOD_NONE, 0);
    game.onKeyDown(SDLK_KP_PLUS, KMOD_NONE, 0);
    // A hundred steps of 0.01 up from the floor: 0.1 + 1.0 = 1.1. The comparison allows for the
    // rounding error that the repeated additions gather.
    for (int i = 0; i < 100; ++i) game.update(0);
    game.onKeyUp(SDLK_KP_PLUS, KMOD_NONE, 0);
    EXPECT_NEAR(game.timeScale, 1.1f, 1e-4f);
    // With both keys released, a further update must leave the scale alone.
    game.update(0);
    EXPECT_NEAR(game.timeScale, 1.1f, 1e-4f);
    // Back to normal speed, as the Game instance is shared with the tests that follow.
    game.timeScale = 1.0f;
}

TEST(Game, QuitKeyAndQuitEventStopTheLoop) {
    Game& game = Game::instance();
    // The loop itself is never run here, so the flag is set by hand before each of the two ways to
    // stop.
    game.running = true;
    game.onKeyDown(SDLK_q, KMOD_NONE, 0);
    EXPECT_FALSE(game.running);
    game.running = true;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    game.onEvent(quit);
    EXPECT_FALSE(game.running);
    game.running = true;
}

// ---------------------------------------------------------------- entities

TEST(Entity, OneComponentPerKindAndIdsFromOneCounter) {
    FScene scene;
    Entity* a = scene.createEntity("a");
    Entity* b = scene.createEntity("b");
    // Holds only while nothing else draws an id between the two createEntity calls.
    EXPECT_EQ(b->id, a->id + 1);
    auto* first = a->create<MotionComponent>();
    auto* second = a->create<MotionComponent>();
    EXPECT_EQ(a->get<MotionComponent>(), second);
    EXPECT_EQ(first->entity, a);
    EXPECT_EQ(a->get<CameraComponent>(), nullptr);
    // Both were listed in the scene; only the map forgot the first.
    EXPECT_EQ(scene.components(kindId<MotionComponent>())->size(), 2u);
    second->removeFromScene();
    EXPECT_EQ(scene.components(kindId<MotionComponent>())->size(), 1u);
    EXPECT_EQ(second->scene, nullptr);
    // The scene pointer is already null here, so this checks that a repeated removal does no harm.
    second->removeFromScene();
    // A kind that was never listed gives null rather than an empty list, so callers of components
    // must check the pointer.
    EXPECT_EQ(scene.components(kindId<PositionComponent>()), nullptr);
    EXPECT_NE(kindId<MotionComponent>(), kindId<CameraComponent>());
    EXPECT_GE(kindId<PositionComponent>(), 1);
}

TEST(Entity, TransformRotationsApplyInTheWorldFrame) {
    TransformComponent t;
    t.rotate(-90, 1, 0, 0);
    // Turning -90 degrees about x takes the module's own +z to world +y, so it stands upright.
    Vec3 up = transformPoint(t.matrix, Vec3(0, 0, 1));
    EXPECT_NEAR(up.y, 1, 1e-6f);
    t.rotate(90, 0, 0, 1); // about world z, after the first
    // In the world frame the second turn takes +y to -x. Applied in the other order, +z would
    // first turn about itself and then end at +y, leaving axis.x at 0.
    Vec3 axis = transformPoint(t.matrix, Vec3(0, 0, 1));
    EXPECT_NEAR(axis.x, -1, 1e-6f);
    t.scale(2, 2, 2);
    EXPECT_NEAR(length(transformPoint(t.matrix, Vec3(0, 0, 1))), 2, 1e-5f);
}

TEST(Camera, FollowsUnlessFixedAndAlwaysAimsAtItsEntity) {
    FScene scene;
    Entity* e = scene.createEntity("Lunar Module");
    auto* p = e->create<PositionComponent>(0.0f, 150.0f, 0.0f);
    auto camera = std::make_shared<CameraComponent>();
    // Set before add, because the eye is expected in place right after it: (0, 150, 0) + (0, 5,
    // 50) = (0, 155, 50).
    camera->offset = Vec3(0, 5, 50);
    e->add(camera);
    EXPECT_FLOAT_EQ(camera->eye.z, 50);
    EXPECT_FLOAT_EQ(camera->eye.y, 155);
    camera->computeRight();
    EXPECT_NEAR(camera->right.x, 1, 1e-5f); // (target - eye) × up points to +x
    // While fixed, the eye stays at x = 0 although the entity moves to x = 10; the view direction
    // runs from the eye to the entity, so its x becomes 10.
    camera->toggleFixed();
    p->x = 10;
    camera->update(16);
    EXPECT_FLOAT_EQ(camera->eye.x, 0);
    EXPECT_FLOAT_EQ(camera->viewDirection().x, 10);
    camera->toggleFixed();
    camera->update(16);
    EXPECT_FLOAT_EQ(camera->eye.x, 10);
}

// ---------------------------------------------------------------- events

class Log : public FEvents {
public:
    // Each override adds a word of its own, so one string shows which of these handlers ran, in
    // what order and with which arguments.
    void onInputFocus() override { calls += "inFocus "; }
    void onInputBlur() override { calls += "inBlur "; }
    void onMouseFocus() override { calls += "mouseFocus "; }
    void onMouseBlur() override { calls += "mouseBlur "; }
    void onRestore() override { calls += "restore "; }
    void onMinimize() override { calls += "minimize "; }
    void onKeyDown(SDLKey s, SDLMod, std::uint16_t) override { calls += "down" + std::to_string(s) + " "; }
    void onKeyUp(SDLKey s, SDLMod, std::uint16_t) override { calls += "up" + std::to_string(s) + " "; }
    // The letters appear only for buttons held, in the order left, right, middle: a move with the
    // right and middle buttons down ends in RM.
    void onMouseMove(int x, int y, int rx, int ry, bool l, bool r, bool m) override {
        calls += "move" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(rx) +
                 "," + std::to_string(ry) + (l ? "L" : "") + (r ? "R" : "") + (m ? "M" : "") + " ";
    }
    void onLButtonDown(int, int) override { calls += "ldown "; }
    void onRButtonUp(int, int) override { calls += "rup "; }
    void onMButtonDown(int, int) override { calls += "mdown "; }
    void onMouseWheel(bool, bool) override { calls += "wheel "; }
    void onExit() override { calls += "exit "; }
    void onResize(int w, int h) override { calls += "resize" + std::to_string(w) + "x" + std::to_string(h) + " "; }
    void onExpose() override { calls += "expose "; }
    void onUser(std::uint8_t type, int code, void*, void*) override {
        calls += "user" + std::to_string(type) + ":" + std::to_string(code) + " ";
    }
    std::string calls;
};

// The state is a bit mask of the kinds of focus that changed; gain is 1 when they were won and 0
// when lost.
SDL_Event active(int state, int gain) {
    SDL_Event e{};
    e.type = SDL_ACTIVEEVENT;
    e.active.state = static_cast<Uint8>(state);
    e.active.gain = static_cast<Uint8>(gain);
    return e;
}

SDL_Event button(Uint8 type, Uint8 which) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    return e;
}

TEST(FEvents, DispatchTable) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    SDL_Event keyUp = key;
    keyUp.type = SDL_KEYUP;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 300;
    motion.motion.y = 190;
    motion.motion.xrel = -4;
    motion.motion.yrel = 10;
    // SDL_BUTTON turns a button's number into its bit in the motion state, so two held buttons are
    // joined with a bitwise or.
    motion.motion.state = SDL_BUTTON(SDL_BUTTON_RIGHT) | SDL_BUTTON(SDL_BUTTON_MIDDLE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event resize{};
    resize.type = SDL_VIDEORESIZE;
    resize.resize.w = 800;
    resize.resize.h = 600;
    SDL_Event expose{};
    expose.type = SDL_VIDEOEXPOSE;
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    user.user.type = SDL_USEREVENT;
    user.user.code = 2;
    // The strings must match exactly, so an extra call fails a case as surely as a missing one. An
    // active event with two state bits set is expected to reach no handler, and neither is a wheel
    // button, pressed or released. The numbers in the text are SDL's own: the space key is 32 and
    // the first user event 24.
    const std::pair<SDL_Event, const char*> cases[] = {
        {active(SDL_APPMOUSEFOCUS, 1), "mouseFocus "},
        {active(SDL_APPMOUSEFOCUS, 0), "mouseBlur "},
        {active(SDL_APPINPUTFOCUS, 1), "inFocus "},
        {active(SDL_APPINPUTFOCUS, 0), "inBlur "},
        {active(SDL_APPACTIVE, 1), "restore "},
        {active(SDL_APPACTIVE, 0), "minimize "},
        {active(SDL_APPINPUTFOCUS | SDL_APPACTIVE, 1), ""},
        {key, "down32 "},
        {keyUp, "up32 "},
        {motion, "move300,190,-4,10RM "},
        {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), "ldown "},
        {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE), "mdown "},
        {button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT), "rup "},
        {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP), ""},
        {button(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELDOWN), ""},
        {quit, "exit "},
        {resize, "resize800x600 "},
        {expose, "expose "},
        {user, "user24:2 "},
    };
    for (const auto& c : cases) {
        // A new log for each case keeps the words of one event out of the next.
        Log log;
        log.onEvent(c.first);
        EXPECT_EQ(log.calls, c.second) << "event type " << int(c.first.type);
    }
}

// Derives from InputAction instead of FEvents, so the events pass through the narrower dispatch
// that an action uses.
class ActionLog : public InputAction {
public:
    void onMouseFocus() override { calls += "mouseFocus "; }
    void onInputFocus() override { calls += "inFocus "; }
    void onKeyDown(SDLKey, SDLMod, std::uint16_t) override { calls += "down "; }
    std::string calls;
};

TEST(InputAction, ReachesOnlyFocusKeyAndMouseHandlers) {
    // The key symbol stays zero because ActionLog notes the press without looking at it.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const std::pair<SDL_Event, const char*> cases[] = {
        {active(SDL_APPMOUSEFOCUS, 1), "mouseFocus "},
        {active(SDL_APPINPUTFOCUS, 1), "inFocus "},
        {active(SDL_APPACTIVE, 1), ""},
        {key, "down "},
        {quit, ""},
    };
    for (const auto& c : cases) {
        ActionLog log;
        log.onEvent(c.first);
        EXPECT_EQ(log.calls, c.second);
    }
}

// ---------------------------------------------------------------- module

class ModuleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        module = scene.createEntity("Lunar Module");
        module->create<PositionComponent>(0.0f, 150.0f, 0.0f);
        transform = module->create<TransformComponent>();
        // Stands the module upright, its own +z along world +y; the turning test measures its
        // angle from there.
        transform->rotate(-90, 1, 0, 0);
        module->create<MotionComponent>();
        physics = module->create<PhysicsComponent>(14696.0f);
        auto a = std::make_unique<NaveInputAction>();
        // The raw pointer is kept before the action is moved into the component, which owns it
        // from then on.
        action = a.get();
        module->create<InputComponent>(std::move(a));
        camera = module->create<CameraComponent>();
        camera->offset = Vec3(0, 5, 50);
        // The offset is set only after create, so onAttach is called by hand to place the eye with
        // it.
        camera->onAttach();
        auto effects = std::make_shared<EffectComponent>();
        effects->effects[0] = std::make_unique<Effect>();
        flame = effects->effects[0].get();
        module->add(effects);
    }
    FScene scene;
    // googletest builds a new fixture for each test, so no test sees another's module. These
    // pointers own nothing; they reach into objects held by the scene's entity.
    Entity* module = nullptr;
    TransformComponent* transform = nullptr;
    PhysicsComponent* physics = nullptr;
    NaveInputAction* action = nullptr;
    CameraComponent* camera = nullptr;
    Effect* flame = nullptr;
};

TEST_F(ModuleFixture, SpaceFiresTheEngineAndLightsTheFlame) {
    action->onKeyDown(SDLK_SPACE, KMOD_NONE, 0);
    EXPECT_TRUE(flame->enabled);
    // No physics update runs between key and check, so this is the force exactly as the key
    // handler set it.
    EXPECT_FLOAT_EQ(physics->force.z, 88400);
    action->onKeyUp(SDLK_SPACE, KMOD_NONE, 0);
    EXPECT_FALSE(flame->enabled);
    EXPECT_FLOAT_EQ(physics->force.z, 0);
}

TEST_F(ModuleFixture, ArrowsTurnRelativeToTheCameraAndNotWhilePaused) {
    Matrix4 before = transform->matrix;
    action->onKeyDown(SDLK_UP, KMOD_NONE, 0);
    // Zero is the frame time a paused game passes on. The key is down, yet the matrix must stay
    // exactly equal, not merely close.
    action->update(0);
    EXPECT_EQ(transform->matrix, before);
    action->update(200); // 10 degrees about the camera's right (+x)
    action->onKeyUp(SDLK_UP, KMOD_NONE, 0);
    Vec3 axis = transformPoint(transform->matrix, Vec3(0, 0, 1));
    // The axis started at world +y, so its angle to +y is the whole turn: 200 ms at 0.05 degrees
    // per ms gives 10.
    EXPECT_NEAR(angleBetween(axis, Vec3(0, 1, 0)) * 180 / 3.1415927f, 10, 1e-3f);
    // The camera sits at positive z, so away from it is negative z.
    EXPECT_LT(axis.z, 0); // the nose tips away from the camera
    // With the key released, the same 200 ms must turn nothing.
    action->update(200);
    EXPECT_EQ(transformPoint(transform->matrix, Vec3(0, 0, 1)).z, axis.z);
}

TEST_F(ModuleFixture, RightDragOrbitsTheCamera) {
    Vec3 offset = camera->offset;
    // Ten pixels upwards at half a degree each make the 5 degrees expected below.
    action->onMouseMove(0, 0, 0, -10, false, true, false);
    // +5 degrees about right (+x): the offset swings towards -y... by the
    // quaternion rotation of (0, 5, 50).
    Vec3 expect = offset;
    // Gives about (0, 0.62, 50.25): the length of the offset is kept, so the camera moves on a
    // sphere around the module.
    rotateVector(expect, Vec3(1, 0, 0), 5);
    EXPECT_NEAR(camera->offset.y, expect.y, 1e-3f);
    EXPECT_NEAR(camera->offset.z, expect.z, 1e-3f);
    Vec3 moved = camera->offset;
    action->onMouseMove(0, 0, 4, 0, false, false, false); // no right button
    EXPECT_EQ(camera->offset.x, moved.x);
}

TEST_F(ModuleFixture, AfterTheVerdictResumingKeepsTheControlsOff) {
    // A mission scene holding this module's kind of state.
    GameScene mission;
    // Keeps what the set-up and the verdict print out of the test's output, until
    // GetCapturedStdout ends the capture.
    testing::internal::CaptureStdout();
    mission.hud = std::make_unique<NaveGui>();
    mission.pauseMenu = std::make_unique<NaveMenuGui>(&mission);
    Entity* m = mission.createEntity("Lunar Module");
    m->create<PositionComponent>(0.0f, 1.0f, 0.0f);
    m->create<MotionComponent>();
    auto judge = std::make_unique<NaveCollisionAction>();
    // The judge is about to move into the physics component; this pointer is the test's way to its
    // result afterwards.
    NaveCollisionAction* verdict = judge.get();
    m->add(std::make_shared<PhysicsComponent>(14696.0f, std::move(judge)));
    auto* input = m->create<InputComponent>(std::make_unique<NaveInputAction>());
    auto* cam = m->create<CameraComponent>();
    cam->gui = mission.hud.get();
    mission.module = m;
    mission.activate();
    EXPECT_EQ(InputManager::instance().active, input);
    // Reports a contact by hand, with no other body and an upward normal, so the verdict falls
    // without any simulation.
    verdict->onCollision(nullptr, Vec3(0, 1, 0));
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(verdict->judged);
    EXPECT_FALSE(verdict->success); // no terrain under it
    // The verdict has put its own panel on the camera and taken the controls away. This is the
    // state that pausing and resuming must bring back.
    EXPECT_EQ(cam->gui, verdict->resultPanel.get());
    EXPECT_EQ(InputManager::instance().active, nullptr);

    // The flag lives in the shared Game instance and togglePause flips it, so the start value is
    // set explicitly.
    Game::instance().paused = false;
    mission.togglePause();
    EXPECT_TRUE(Game::instance().paused);
    EXPECT_EQ(cam->gui, mission.pauseMenu.get());
    mission.togglePause();
    EXPECT_FALSE(Game::instance().paused);
    // Resuming must return to the panel shown before the pause, not to the flight display, and
    // must not hand the controls back.
    EXPECT_EQ(cam->gui, verdict->resultPanel.get());
    EXPECT_EQ(InputManager::instance().active, nullptr);
    // The camera belongs to the mission, which is destroyed at the end of this test, so the
    // manager must not keep its address.
    CameraManager::instance().active = nullptr;
}

TEST(MenuScene, ActivatingTheMenuTakesAwayAModulesControls) {
    // Only its address matters here, so it gets no action; it stands in for the controls of a
    // module flown before.
    InputComponent leftOver(nullptr);
    InputManager::instance().active = &leftOver;
    MenuScene menu;
    testing::internal::CaptureStdout();
    // Comes before activate, which is expected to make the menu's camera active with the menu's
    // panel on it.
    menu.load();
    testing::internal::GetCapturedStdout();
    menu.activate();
    EXPECT_EQ(InputManager::instance().active, nullptr);
    ASSERT_NE(CameraManager::instance().active, nullptr);
    EXPECT_EQ(CameraManager::instance().active->gui, menu.gui.get());
    // The menu and its camera go out of scope here, while the manager lives on.
    CameraManager::instance().active = nullptr;
}

} // namespace
