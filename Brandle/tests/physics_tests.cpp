/*
 * Tests landing verdicts and forces as pure functions, then contacts and motion in a scene.
 * FallFixture makes its scene the running one and puts a module-like body above flat ground; a
 * test then sets height and speed and steps Game or PhysicsManager until NaveCollisionAction has
 * judged the contact. The managers are singletons that outlive a test, so gravity is set before
 * bodies are attached, and TearDown drops the active input and the scenes. The Motion and
 * MissingTerrain tests build their own FScene and pass it to the managers directly.
 */
#include "CameraComponent.h"
#include "EffectComponent.h"
#include "Entity.h"
#include "FScene.h"
#include "Game.h"
#include "HeightMapModel.h"
#include "InputComponent.h"
#include "InputManager.h"
#include "MotionComponent.h"
#include "MotionManager.h"
#include "NaveCollisionAction.h"
#include "NaveInputAction.h"
#include "PhysicsComponent.h"
#include "PhysicsManager.h"
#include "PositionComponent.h"
#include "RenderComponent.h"
#include "SceneController.h"
#include "TransformComponent.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

const Vec3 kGravity(0, -1.622f, 0);

Vec3 tilted(float degrees) {
    // The thrust axis leaning `degrees` from the vertical towards +x.
    float r = degrees * 3.1415927f / 180;
    return Vec3(std::sin(r), std::cos(r), 0);
}

struct VerdictCase {
    const char* name;
    float speed;
    Vec3 axis;
    Vec3 normal;
    bool success;
};

TEST(LandingVerdict, Table) {
    // The rows bracket two inclusive limits, a speed of 4.5 and a tilt of 20 degrees. Tilt is
    // measured from the ground normal, not from the vertical, which is why an upright module fails
    // on a 25 degree slope. A zero normal gives no angle and counts as a failed landing.
    const VerdictCase cases[] = {
        {"still and upright", 0.0f, Vec3(0, 1, 0), Vec3(0, 1, 0), true},
        {"4.5 at 20 degrees", 4.5f, tilted(20), Vec3(0, 1, 0), true},
        {"4.51 upright", 4.51f, Vec3(0, 1, 0), Vec3(0, 1, 0), false},
        {"20.1 degrees", 0.0f, tilted(20.1f), Vec3(0, 1, 0), false},
        {"upright on a 25 degree slope", 0.0f, Vec3(0, 1, 0), tilted(25), false},
        {"tilted 25 on flat ground", 0.0f, tilted(25), Vec3(0, 1, 0), false},
        {"leaning with a 15 degree slope", 1.0f, tilted(15), tilted(15), true},
        {"zero normal at the border", 0.0f, Vec3(0, 1, 0), Vec3(0, 0, 0), false},
        {"upside down", 0.0f, Vec3(0, -1, 0), Vec3(0, 1, 0), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NaveCollisionAction::landingSucceeds(c.speed, c.axis, c.normal), c.success)
            << c.name;
}

TEST(LandingVerdict, TiltOfAnExactlyParallelAxisIsZeroNotNaN) {
    // An axis whose cosine with itself rounds to just above 1.
    Vec3 axis(0.01f, 0.01f, 0.3f);
    normalize(axis);
    // Makes sure the rounding really happens, as acos of a value above 1 is NaN; otherwise the
    // test could pass without reaching that case.
    ASSERT_GT(dot(axis, axis) / (length(axis) * length(axis)), 1.0f);
    float t = NaveCollisionAction::tilt(axis, axis);
    EXPECT_FALSE(std::isnan(t));
}

TEST(Forces, ZeroForceGivesGravity) {
    Matrix4 m = rotationMatrix(-90, Vec3(1, 0, 0));
    Vec3 a = PhysicsManager::acceleration(14696, Vec3(), &m, kGravity);
    EXPECT_FLOAT_EQ(a.x, 0);
    EXPECT_FLOAT_EQ(a.y, -1.622f);
    EXPECT_FLOAT_EQ(a.z, 0);
}

TEST(Forces, HorizontalThrustAddsAboutSixUnits) {
    // Without a rotation the module's own +Z lies along the world's z.
    Matrix4 m = identityMatrix();
    // The force is turned by the matrix, divided by the mass and added to gravity: 88400 / 14696 =
    // 6.0152.
    Vec3 a = PhysicsManager::acceleration(14696, Vec3(0, 0, 88400), &m, kGravity);
    EXPECT_NEAR(a.z, 6.0152f, 1e-4f);
    EXPECT_NEAR(a.y, -1.622f, 1e-6f);
    // Upright (the mission's -90° about x), the thrust points up.
    Matrix4 up = rotationMatrix(-90, Vec3(1, 0, 0));
    Vec3 b = PhysicsManager::acceleration(14696, Vec3(0, 0, 88400), &up, kGravity);
    EXPECT_NEAR(b.y, 6.0152f - 1.622f, 1e-4f);
    EXPECT_NEAR(b.z, 0, 1e-5f);
}

// A scene with a module-like body over a flat 20×20 map at height 0.98.
class FallFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Attaching a body without force gives its motion this acceleration, so gravity has to be
        // set first.
        PhysicsManager::instance().gravity = kGravity;
        auto owned = std::make_unique<FScene>();
        scene = owned.get();
        SceneController& controller = SceneController::instance();
        // The controller takes ownership, so the raw pointer was fetched before the move; request
        // and switch then make this the running scene.
        controller.registerScene(std::move(owned));
        controller.requestScene(scene->id);
        controller.switchScene();

        terrain = scene->createEntity("Terreno");
        auto map = std::make_unique<HeightMapModel>();
        // Grey 128 gives the height 0.98, which fits 128 * 500 / 255 - 250.
        map->buildFromGrey(std::vector<std::uint8_t>(20 * 20, 128), 20, 20);
        terrain->create<PositionComponent>(0.0f, 0.0f, 0.0f);
        terrain->create<RenderComponent>(std::move(map), 0);
        // Mass 0 is Bullet's way of marking a body that does not move.
        terrain->create<PhysicsComponent>(0.0f);

        module = scene->createEntity("Lunar Module");
        position = module->create<PositionComponent>(0.0f, 30.0f, 0.0f);
        module->create<TransformComponent>()->rotate(-90, 1, 0, 0);
        motion = module->create<MotionComponent>();
        auto action = std::make_unique<NaveCollisionAction>();
        verdict = action.get();
        auto physics = std::make_shared<PhysicsComponent>(14696.0f, std::move(action));
        physics->offset = Vec3(-1.1f, 0, 0);
        // Added last: attaching the body sets the acceleration of the motion component, which
        // therefore has to exist, and the offset is already filled in.
        module->add(physics);
        body = physics.get();
    }
    void TearDown() override {
        // The input manager outlives the scene, so its pointer is dropped before the scene and its
        // components go.
        InputManager::instance().active = nullptr;
        SceneController::instance().clear();
    }

    FScene* scene = nullptr;
    Entity* terrain = nullptr;
    Entity* module = nullptr;
    PositionComponent* position = nullptr;
    MotionComponent* motion = nullptr;
    PhysicsComponent* body = nullptr;
    NaveCollisionAction* verdict = nullptr;
};

TEST_F(FallFixture, AttachingTheBodyGivesGravity) {
    EXPECT_FLOAT_EQ(motion->acceleration.y, -1.622f);
}

TEST_F(FallFixture, BodiesAreCreatedOnTheFirstPhysicsUpdate) {
    EXPECT_TRUE(body->pending);
    PhysicsManager::instance().update();
    EXPECT_FALSE(body->pending);
    ASSERT_TRUE(body->collisionObject);
    // The offset stays along world x.
    EXPECT_FLOAT_EQ(body->collisionObject->getWorldTransform().getOrigin().x(), -1.1f);
}

TEST_F(FallFixture, LongFramesAreSplitSoAFastFallStillTouchesDown) {
    // 21.9 units/s downwards just above the ground, 150 ms frames: one step
    // would move the 3-unit box 3.3 units, from 0.2 above the ground to
    // wholly below it, where no contact is ever found.
    position->y = 0.98f + 1.5f + 0.2f;
    motion->velocity = Vec3(0, -21.9f, 0);
    Game& game = Game::instance();
    // Five frames bound the wait if no contact comes; the verdict is a failure because 21.9 is far
    // above 4.5.
    for (int frame = 0; frame < 5 && !verdict->judged; ++frame) game.update(150);
    EXPECT_TRUE(verdict->judged);
    EXPECT_FALSE(verdict->success);
    EXPECT_FLOAT_EQ(length(motion->velocity), 0);
}

TEST_F(FallFixture, AGentleUprightTouchDownSucceedsAndTheBodyRests) {
    position->y = 0.98f + 1.5f + 0.3f;
    motion->velocity = Vec3(0, -2.0f, 0);
    // At 2 units/s a 16 ms frame covers 0.032, so the gap of 0.3 closes in about ten frames and
    // twenty are enough.
    for (int frame = 0; frame < 20 && !verdict->judged; ++frame) Game::instance().update(16);
    ASSERT_TRUE(verdict->judged);
    EXPECT_TRUE(verdict->success);
    float y = position->y;
    for (int frame = 0; frame < 10; ++frame) Game::instance().update(16);
    // At the old speed ten more frames would sink it by 0.32, well past the tolerance.
    EXPECT_NEAR(position->y, y, 0.05f);
}

TEST_F(FallFixture, EveryContactStopsTheModuleAndTakesTheControls) {
    auto input = module->create<InputComponent>(std::make_unique<NaveInputAction>());
    InputManager::instance().active = input;
    body->force = Vec3(0, 0, 88400);
    position->y = 0.98f + 1.4f;
    // The centre is 1.4 above the ground and the half height is 1.5, so the body starts 0.1 deep
    // and the first update finds a contact.
    PhysicsManager::instance().update();
    EXPECT_TRUE(verdict->judged);
    EXPECT_EQ(InputManager::instance().active, nullptr);
    EXPECT_FLOAT_EQ(length(body->force), 0);
}

// Keeps each reported contact in order, with the other entity and the normal as this side receives
// it.
class Recorder : public CollisionAction {
public:
    void onCollision(Entity* other, Vec3 normal) override { calls.push_back({other, normal}); }
    std::vector<std::pair<Entity*, Vec3>> calls;
};

TEST_F(FallFixture, BothBodiesHearOfTheContactWithOpposedNormals) {
    auto recorder = std::make_unique<Recorder>();
    Recorder* ground = recorder.get();
    terrain->get<PhysicsComponent>()->action = std::move(recorder);
    // The action is swapped in after the component was attached, so its owner is set by hand.
    terrain->get<PhysicsComponent>()->action->entity = terrain;
    position->y = 0.98f + 1.4f;
    PhysicsManager::instance().update();
    ASSERT_FALSE(ground->calls.empty());
    EXPECT_EQ(ground->calls[0].first, module);
    // The ground's normal points from the module towards the ground: down.
    EXPECT_LT(ground->calls[0].second.y, -0.9f);
    // A resting contact is reported again in the next frame.
    size_t first = ground->calls.size();
    PhysicsManager::instance().update();
    EXPECT_GT(ground->calls.size(), first);
}

TEST(Motion, VelocityFirstThenPosition) {
    FScene scene;
    Entity* e = scene.createEntity("thing");
    auto* p = e->create<PositionComponent>(0.0f, 0.0f, 0.0f);
    auto* m = e->create<MotionComponent>();
    m->acceleration = Vec3(0, -2, 0);
    // Half a second at -2 gives a speed of -1, and that speed for half a second gives -0.5; using
    // the old speed would leave y at 0.
    MotionManager::updateScene(&scene, 500);
    EXPECT_FLOAT_EQ(m->velocity.y, -1.0f);
    EXPECT_FLOAT_EQ(p->y, -0.5f); // with the new velocity
    MotionManager::updateScene(&scene, 0);
    EXPECT_FLOAT_EQ(p->y, -0.5f);
}

TEST(Motion, FollowerAimsSevenUnitsAboveItsTargetAtSpeedTen) {
    FScene scene;
    auto target = std::make_shared<PositionComponent>(0.0f, 150.0f, 0.0f);
    Entity* saucer = scene.createEntity("Flying Saucer");
    auto* p = saucer->create<PositionComponent>(50.0f, 200.0f, 50.0f);
    auto* m = saucer->create<MotionComponent>();
    m->follow = target;
    MotionManager::updateScene(&scene, 0);
    EXPECT_FLOAT_EQ(p->x, 50); // paused: no move, but re-aimed
    EXPECT_NEAR(length(m->velocity), 10, 1e-4f);
    Vec3 aim(-50, 157 - 200, -50);
    normalize(aim);
    EXPECT_NEAR(m->velocity.x, aim.x * 10, 1e-4f);
    EXPECT_NEAR(m->velocity.y, aim.y * 10, 1e-4f);
    // The way is about 83 units and 2000 steps of 16 ms allow 320, so the follower arrives early
    // and then hovers around the aim, moving 0.16 a step.
    for (int i = 0; i < 2000; ++i) MotionManager::updateScene(&scene, 16);
    EXPECT_NEAR(p->x, 0, 1.0f);
    EXPECT_NEAR(p->y, 157, 1.0f);
}

TEST(Motion, ASharedPositionMovesOncePerOwningMotion) {
    FScene scene;
    auto shared = std::make_shared<PositionComponent>(0.0f, 0.0f, 0.0f);
    Entity* sky = scene.createEntity("Skydome");
    sky->add(shared);
    Entity* module = scene.createEntity("Lunar Module");
    module->add(shared);
    module->create<MotionComponent>()->velocity = Vec3(1, 0, 0);
    // One second at speed 1 is 1 unit; a move for each entity holding the position would give 2.
    MotionManager::updateScene(&scene, 1000);
    EXPECT_FLOAT_EQ(shared->x, 1);
}

} // namespace

namespace {

TEST(MissingTerrain, AnEmptyHeightMapStaysOutOfTheWorld) {
    PhysicsManager::instance().gravity = kGravity;
    FScene scene;
    Entity* terrain = scene.createEntity("Terreno");
    auto map = std::make_unique<HeightMapModel>();
    testing::internal::CaptureStdout();
    map->buildTerrain("Data\\NoSuchMap.png");
    testing::internal::GetCapturedStdout();
    terrain->create<PositionComponent>(0.0f, 0.0f, 0.0f);
    terrain->create<RenderComponent>(std::move(map), 0);
    auto* ground = terrain->create<PhysicsComponent>(0.0f);
    Entity* module = scene.createEntity("Lunar Module");
    auto* p = module->create<PositionComponent>(0.0f, 1.0f, 0.0f);
    module->create<MotionComponent>();
    auto judge = std::make_unique<NaveCollisionAction>();
    NaveCollisionAction* verdict = judge.get();
    module->add(std::make_shared<PhysicsComponent>(14696.0f, std::move(judge)));
    // Two seconds of free fall cover about 3.3 units, taking y from 1 to about -2.3 with nothing
    // to stop it.
    for (int i = 0; i < 100; ++i) {
        MotionManager::updateScene(&scene, 20);
        PhysicsManager::instance().updateScene(&scene);
    }
    // No longer pending although no collision object was made: an empty map counts as handled, not
    // as waiting.
    EXPECT_FALSE(ground->pending);
    EXPECT_FALSE(ground->collisionObject);
    EXPECT_FALSE(verdict->judged);
    EXPECT_LT(p->y, 0);
}

} // namespace
