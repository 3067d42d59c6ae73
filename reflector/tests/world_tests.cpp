/*
 * Checks the rules of a round: which landings win, how enemies are launched, steer, hit and
 * expire, and what a restart keeps. The tests work on the one World with its Ship and the Pondra
 * application object, which outlive each test, so the Round fixture puts them back to a known
 * state. A test places the ship with hover, calls one step such as checkContact, spawn or update,
 * then reads the state, the score and the world's children. Removal goes through a queue, so a
 * removed enemy stays a child until the queue is processed.
 */
#include "CameraManager.h"
#include "EnemyManager.h"
#include "EnemyShip.h"
#include "Ground.h"
#include "HUD.h"
#include "Pondra.h"
#include "Ship.h"
#include "World.h"

#include "fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(LandingRule, VerdictTable)
{
    const std::array<double, 4> flat{50, 50, 50, 50};
    struct Case {
        const char* what;
        double tilt, speed;
        std::array<double, 4> ground; // under C1, C2, C3, C4
        bool wins;
    };
    // The limits themselves are refused: tilt must be below 1, speed below 10 and a step between
    // corners below 3 in either direction. In the last two step cases C2, C3 and C4 are level, so
    // only C1 stands apart. Comparisons with NaN are false, so the rule has to ask whether a value
    // is below its limit, not whether it is above.
    const Case cases[] = {
        {"gentle and level", 0.99, 9.9, flat, true},
        {"tilted 1 degree", 1.0, 5, flat, false},
        {"speed 10", 0.5, 10, flat, false},
        {"at rest", 0, 0, flat, true},
        {"step 2.9 between C3 and C4", 0, 0, {50, 50, 52.9, 50}, true},
        {"step 3.0 between C3 and C4", 0, 0, {50, 50, 53.0, 50}, false},
        {"step -3.0 between C4 and C2", 0, 0, {50, 53.0, 50, 50}, false},
        {"step 2.9 between C2 and C1", 0, 0, {50, 52.9, 52.9, 52.9}, true},
        {"step 3.0 between C2 and C1", 0, 0, {50, 53.0, 53.0, 53.0}, false},
        {"NaN tilt never wins", std::nan(""), 0, flat, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(World::landingAllowed(c.tilt, c.speed, c.ground), c.wins) << c.what;
}

namespace {

// The world on the flat fixture map (grey 51, height 140, everywhere), its ship placed
// over the middle, just touching the ground.
class Round : public ::testing::Test {
protected:
    void SetUp() override
    {
        world = World::getInstance();
        ship = world->getShip();
        app = Pondra::getInstance();
        app->setPaused(false);
        CameraManager::getInstance()->setCameraType(1);
        world->reset();
        // Empties the queue straight after the reset, so no enemy of an earlier test is counted in
        // this one.
        world->processRemovals();
        app->setScore(0);
        // Launch times in the tests are counted from zero here.
        world->getEnemyManager()->setSpawnTimer(0);
    }
    void TearDown() override
    {
        world->reset();
        world->processRemovals();
    }
    // Bottom of the ship `gap` units above the flat ground.
    void hover(double gap)
    {
        ship->setX(600);
        ship->setZ(600);
        ship->setY(static_cast<float>(fixtures::flatHeight() + 1 + gap));
    }
    // The world's children are of mixed types; the cast picks out the enemies.
    int enemyCount() const
    {
        int n = 0;
        for (int i = 0; i < world->childCount(); ++i)
            n += dynamic_cast<EnemyShip*>(world->child(i)) != nullptr;
        return n;
    }
    // Searches from the end of the child list and gives null when there is no enemy. The pointer
    // is good only until the enemy's removal is processed.
    EnemyShip* lastEnemy() const
    {
        for (int i = world->childCount() - 1; i >= 0; --i)
            if (auto* e = dynamic_cast<EnemyShip*>(world->child(i)))
                return e;
        return nullptr;
    }

    // Borrowed in SetUp; the fixture deletes none of them.
    World* world = nullptr;
    Ship* ship = nullptr;
    Pondra* app = nullptr;
};

} // namespace

TEST_F(Round, WorldTakesItsExtentsFromTheMap)
{
    // A row of mapSide points has mapSide - 1 gaps of 10 units between them.
    EXPECT_EQ(world->getXExtent(), (fixtures::mapSide - 1) * 10.0f);
    EXPECT_EQ(world->getZExtent(), (fixtures::mapSide - 1) * 10.0f);
    // A reset ship starts midway along x, at the far end of z.
    EXPECT_EQ(ship->getX(), world->getXExtent() / 2);
    EXPECT_EQ(ship->getZ(), world->getZExtent());
}

TEST_F(Round, GentleLevelTouchDownWinsAndAddsTheFuel)
{
    hover(0.0); // a corner exactly at ground height counts
    ship->setVelocity({0, -9.9, 0});
    ship->setFuel(1234.75);
    app->setScore(100);
    testing::internal::CaptureStdout();
    world->checkContact();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Checking...\nGane!!! :D\n");
    EXPECT_EQ(world->getState(), World::won);
    // 100 + 1234.75 is 1334.75, and the fraction is dropped.
    EXPECT_EQ(app->getScore(), 1334);
}

TEST_F(Round, FastTouchDownLoses)
{
    hover(-0.5);
    // Exactly 10, the lowest speed that loses on level ground.
    ship->setVelocity({0, -10, 0});
    testing::internal::CaptureStdout();
    world->checkContact();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Checking...\nPerdi... :(\n");
    EXPECT_EQ(world->getState(), World::lost);
    EXPECT_EQ(app->getScore(), 0);
}

TEST_F(Round, NoContactAboveTheGround)
{
    hover(0.01);
    testing::internal::CaptureStdout();
    world->checkContact();
    // Without contact not even "Checking..." is printed, so no verdict was asked for.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(world->getState(), World::playing);
}

TEST_F(Round, FreeFallFromTheStartEndsInACrash)
{
    testing::internal::CaptureStdout();
    double t = 0;
    // The limit of 30 seconds ends the loop should the ship never come down. The bottom falls from
    // 199 to 140, and sqrt(59 / 4.9) is about 3.47 seconds, well before the first enemy is due at
    // 8. The tolerance of 0.05 leaves room for about three steps of 16 ms.
    while (world->getState() == World::playing && t < 30) {
        world->update(Pondra::stepSeconds(16, 1.0f));
        t += 0.016;
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(world->getState(), World::lost);
    EXPECT_NE(out.find("Checking...\nPerdi... :(\n"), std::string::npos);
    // 200 - 1 - 140 units at 4.9 t^2.
    EXPECT_NEAR(t, std::sqrt((200 - 1 - fixtures::flatHeight()) / 4.9), 0.05);
    // Finished rounds freeze.
    const float y = ship->getY();
    world->update(1.0);
    EXPECT_EQ(ship->getY(), y);
}

TEST_F(Round, EnemyLaunchedAfterMoreThanEightSeconds)
{
    hover(300);
    // Exactly 8 seconds is not enough; the timer has to pass it.
    world->getEnemyManager()->update(8.0);
    EXPECT_EQ(enemyCount(), 0);
    const int children = world->childCount();
    world->update(0.001); // the timer now exceeds 8
    EXPECT_EQ(enemyCount(), 1);
    EXPECT_EQ(world->childCount(), children + 1);
    EXPECT_EQ(world->getEnemyManager()->getSpawnTimer(), 0.0);
    EnemyShip* enemy = lastEnemy();
    // Not updated in the frame that launched it.
    EXPECT_EQ(enemy->getLife(), 0.0);
    // The enemy starts 100 units away on the -z side and moves 30 units a second faster towards
    // +z, so it closes in on the ship.
    EXPECT_EQ(enemy->getPosition().z, ship->getZ() - 100);
    EXPECT_EQ(enemy->getVelocity().z, ship->getVelocity().z + 30);
    world->update(0.5);
    EXPECT_EQ(enemy->getLife(), 0.5);
}

TEST_F(Round, EnemyPlacedSidewaysByTheRandomNumber)
{
    hover(300);
    // The remainder by 3 picks the side: 0 is left, 1 straight ahead, 2 right. So 5 gives 30 like
    // 2, and 7 gives 0 like 1.
    const struct {
        int r;
        float dx;
    } cases[] = {{0, -30}, {1, 0}, {2, 30}, {5, 30}, {7, 0}};
    for (const auto& c : cases) {
        EnemyShip enemy;
        enemy.place(c.r);
        EXPECT_EQ(enemy.getPosition().x, ship->getX() + c.dx) << c.r;
        EXPECT_EQ(enemy.getPosition().y, ship->getY());
    }
    EXPECT_EQ(world->removalCount(), 0);
}

TEST_F(Round, EnemyLaunchedInsideTheGroundIsRemovedAtOnce)
{
    hover(-20); // the ship is below the ground level
    const int children = world->childCount();
    // The enemy takes the ship's height, 121 over ground at 140, and is queued for removal within
    // spawn itself, before any update.
    world->getEnemyManager()->spawn();
    EXPECT_EQ(world->removalCount(), 1);
    world->processRemovals();
    EXPECT_EQ(world->childCount(), children);
}

TEST_F(Round, EnemySteersTowardsTheShip)
{
    hover(300);
    struct Case {
        float dx, dy;     // enemy offset from the ship
        double vx, vy;    // velocity after one step
        float rollRate;
    };
    // Speed works against the offset and grows with distance: 10 units to the left give 20, 40
    // units give 60. Offsets of 1.5 and 1.9 are close enough for no correction. The roll rate has
    // the sign of the sideways offset.
    const Case cases[] = {
        {40, 0, -60, 0, 0.2f},    {-40, 0, 60, 0, -0.2f}, {-10, 0, 20, 0, -0.2f},
        {1.5f, 0, 0, 0, 0},       {0, 30, 0, -100, 0},    {0, -10, 0, 50, 0},
        {0, 1.9f, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EnemyShip enemy;
        enemy.place(1);
        enemy.setPosition(ship->getX() + c.dx, ship->getY() + c.dy, ship->getZ() - 100);
        // The tiny step lets the steering set the velocity while the enemy hardly moves.
        enemy.update(1e-9);
        EXPECT_NEAR(enemy.getVelocity().x, c.vx, 1e-3) << c.dx << "," << c.dy;
        EXPECT_NEAR(enemy.getVelocity().y, c.vy, 1e-3) << c.dx << "," << c.dy;
        EXPECT_EQ(enemy.getRollRate(), c.rollRate) << c.dx << "," << c.dy;
    }
    // The enemies above were local and are gone by now, so any entry they left must be out of the
    // queue before TearDown processes it.
    world->clearRemovals();
}

TEST_F(Round, EnemyHitsCostTwoHundredEach)
{
    hover(300);
    world->getEnemyManager()->spawn();
    world->getEnemyManager()->spawn();
    for (int i = 0; i < world->childCount(); ++i)
        if (auto* e = dynamic_cast<EnemyShip*>(world->child(i)))
            e->setPosition(ship->getX(), ship->getY(), ship->getZ());
    // The first hit already loses the round, yet the second one in the same update still costs its
    // 200.
    world->update(0.001);
    EXPECT_EQ(world->getState(), World::lost);
    EXPECT_EQ(app->getScore(), -400);
}

TEST_F(Round, EnemyHitAndGoodLandingInOneUpdateEndWon)
{
    hover(0.0);
    // With no fuel the landing adds nothing, so the score shows the hit alone.
    ship->setFuel(0);
    world->getEnemyManager()->spawn();
    lastEnemy()->setPosition(ship->getX(), ship->getY(), ship->getZ());
    testing::internal::CaptureStdout();
    // A step of no time runs the checks without moving anything off its place.
    world->update(0.0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(world->getState(), World::won);
    EXPECT_EQ(app->getScore(), -200);
}

TEST_F(Round, EnemiesExpireAfterTenSeconds)
{
    hover(300);
    world->getEnemyManager()->spawn();
    EnemyShip* enemy = lastEnemy();
    // Far enough away that the enemy does not reach the ship while its ten seconds run.
    enemy->setPosition(ship->getX() + 500, ship->getY(), ship->getZ() - 500);
    for (int i = 0; i < 10; ++i) {
        hover(300); // keep the ship in the air
        ship->setVelocity({0, 0, 0});
        world->getEnemyManager()->setSpawnTimer(-100); // no new launches
        world->update(1.0);
    }
    // Ten steps of one second bring its life to exactly 10, which is still allowed; the next 0.01
    // goes past it.
    EXPECT_EQ(enemyCount(), 1);
    ship->setVelocity({0, 0, 0});
    world->update(0.01);
    EXPECT_EQ(enemyCount(), 0);
}

TEST_F(Round, RestartKeepsTheScoreAndRemovesEnemiesAfterOneUpdate)
{
    hover(300);
    world->getEnemyManager()->spawn();
    world->getEnemyManager()->spawn();
    world->child(world->childCount() - 1)->update(9.999); // about to expire as well
    app->setScore(-200);
    world->setState(World::lost);
    app->enterPressed();
    EXPECT_EQ(world->getState(), World::playing);
    // The restart only queues the enemies; they remain children until the next update.
    EXPECT_EQ(enemyCount(), 2);
    EXPECT_EQ(world->removalCount(), 2);
    world->update(0.01); // both queued twice over: each deleted once
    EXPECT_EQ(enemyCount(), 0);
    EXPECT_EQ(app->getScore(), -200);
    // The 0.5 and the 2 cancel, leaving a drop of 9.8 * 0.01 * 0.01 = 0.00098: the new velocity
    // acts over the whole step. Half that drop would miss the tolerance.
    EXPECT_NEAR(ship->getY(), 200 - 9.8 * 0.5 * 0.01 * 0.01 * 2, 1e-4);
}

TEST_F(Round, ReturnDoesNothingWhilePlaying)
{
    hover(300);
    app->enterPressed();
    // A restart would have put the ship back at 200 instead of 441.
    EXPECT_EQ(ship->getY(), static_cast<float>(fixtures::flatHeight() + 301));
}

TEST_F(Round, HudAnimatesOnlyWhilePlaying)
{
    HUD* hud = nullptr;
    for (int i = 0; i < world->childCount(); ++i)
        if (auto* h = dynamic_cast<HUD*>(world->child(i)))
            hud = h;
    ASSERT_NE(hud, nullptr);
    hover(300);
    const double angle = hud->getIconAngle();
    world->update(0.5);
    // Half a second turns the icon by 0.9, a rate of 1.8 per second.
    EXPECT_NEAR(hud->getIconAngle(), angle + 0.9, 1e-9);
    world->setState(World::won);
    world->update(0.5);
    EXPECT_NEAR(hud->getIconAngle(), angle + 0.9, 1e-9);
}
