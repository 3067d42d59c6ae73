/*
 * Steps a ship by hand with fixed time steps and compares its speed, fuel, tilt and position with
 * values worked out from the motion rules. Each test gets a fresh ship, but the cameras, the
 * lights and the World are shared singletons. The ship takes its heading from the active camera,
 * so a test that turns a camera must put the yaw and the camera type back, or later pushes would
 * point elsewhere.
 */
#include "CameraManager.h"
#include "LightingManager.h"
#include "Ship.h"
#include "World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// A ship of its own on a large map, heading along -z (camera yaw 0).
class Flight : public ::testing::Test {
protected:
    void SetUp() override
    {
        World::getInstance(); // the cameras read the world's ship
        CameraManager::getInstance()->getActiveCamera()->resetView();
        ship = std::make_unique<Ship>();
        // The extents must be set before reset, which derives the start from them: x in the
        // middle, z at the far edge. The later setZ moves the ship off that edge, where the first
        // update would clamp it.
        ship->setXExtent(100000);
        ship->setZExtent(100000);
        ship->reset();
        ship->setZ(50000);
    }
    std::unique_ptr<Ship> ship;
};

struct Step {
    const char* what;
    std::function<void(Ship&)> setup;
    double dt;
    double vx, vy, vz, fuel;
};

} // namespace

TEST_F(Flight, OneStepTable)
{
    // The vertical rows follow from the same factor of 0.5: gravity 19.6 gives -9.8 after one
    // second, and level thrust gives (60 - 19.6) x 0.5 = 20.2.
    const double pushed = 25.0; // 5000 / 100 x 0.5 per second
    const Step steps[] = {
        {"free fall", [](Ship&) {}, 1.0, 0, -9.8, 0, 2000},
        {"free fall, half step", [](Ship&) {}, 0.5, 0, -4.9, 0, 2000},
        {"level thrust", [](Ship& s) { s.leftButtonDown(); }, 1.0, 0, 20.2, 0, 1900},
        {"thrust burns 100 per second", [](Ship& s) { s.leftButtonDown(); }, 0.25, 0, 5.05, 0, 1975},
        {"last drop of fuel still pushes the whole step",
         [](Ship& s) { s.leftButtonDown(); s.setFuel(30); }, 1.0, 0, 20.2, 0, 0},
        {"no fuel, no thrust", [](Ship& s) { s.leftButtonDown(); s.setFuel(0); }, 1.0, 0, -9.8, 0, 0},
        {"climb capped at 49",
         [](Ship& s) { s.leftButtonDown(); s.setVelocity({0, 45, 0}); }, 1.0, 0, 49, 0, 1900},
        {"fall not capped", [](Ship& s) { s.setVelocity({0, -200, 0}); }, 1.0, 0, -209.8, 0, 2000},
        {"braking without arrows", [](Ship& s) { s.setVelocity({10, 0, -8}); }, 0.5, 7.5, -4.9, -6, 2000},
        {"forward push", [](Ship& s) { s.upPressed(); }, 1.0, 0, -9.8, -pushed, 2000},
        {"back push", [](Ship& s) { s.downPressed(); }, 1.0, 0, -9.8, pushed, 2000},
        {"left push", [](Ship& s) { s.leftPressed(); }, 1.0, -pushed, -9.8, 0, 2000},
        {"right push", [](Ship& s) { s.rightPressed(); }, 1.0, pushed, -9.8, 0, 2000},
        {"an arrow held stops the braking",
         [](Ship& s) { s.setVelocity({10, 0, 0}); s.upPressed(); }, 1.0, 10, -9.8, -pushed, 2000},
    };
    for (const Step& step : steps) {
        // GoogleTest calls SetUp once per test, so the loop calls it again for each row; otherwise
        // held buttons, speed and fuel would carry over.
        SetUp();
        step.setup(*ship);
        ship->update(step.dt);
        EXPECT_NEAR(ship->getVelocity().x, step.vx, 1e-9) << step.what;
        EXPECT_NEAR(ship->getVelocity().y, step.vy, 1e-9) << step.what;
        EXPECT_NEAR(ship->getVelocity().z, step.vz, 1e-9) << step.what;
        EXPECT_NEAR(ship->getFuel(), step.fuel, 1e-9) << step.what;
    }
}

TEST_F(Flight, PositionFollowsVelocityAndFuelLastsTwentySeconds)
{
    ship->leftButtonDown();
    ship->update(1.0);
    // The height moves by the speed after the step: the old speed was 0, which would have left the
    // ship at 200.
    EXPECT_NEAR(ship->getY(), 200 + 20.2, 1e-4);
    for (int i = 0; i < 19; ++i)
        ship->update(1.0);
    EXPECT_EQ(ship->getFuel(), 0.0);
}

TEST_F(Flight, TiltRatesClampAndRelax)
{
    ship->upPressed();
    ship->update(1.0);
    EXPECT_FLOAT_EQ(ship->getPitch(), -0.2f);
    // Unclamped, 5 more seconds at 0.2 a second would give a pitch of -1.2.
    ship->update(5.0);
    EXPECT_FLOAT_EQ(ship->getPitch(), static_cast<float>(-Ship::maxTilt));
    ship->upReleased();
    ship->update(1.0);
    EXPECT_NEAR(ship->getPitch(), -Ship::maxTilt + 0.2, 1e-6);
    // Relaxing stops at exactly 0 and does not swing past to the other side.
    ship->update(5.0);
    EXPECT_EQ(ship->getPitch(), 0.0f);

    ship->leftPressed();
    ship->update(10.0);
    EXPECT_FLOAT_EQ(ship->getRoll(), static_cast<float>(Ship::maxTilt));
    ship->leftReleased();
    ship->rightPressed();
    ship->update(10.0);
    EXPECT_FLOAT_EQ(ship->getRoll(), static_cast<float>(-Ship::maxTilt));
}

TEST_F(Flight, TiltTurnsTheUpVectorAndTheThrust)
{
    ship->setPitch(static_cast<float>(-Ship::maxTilt));
    ship->upPressed();
    ship->upReleased(); // rate 0: relaxes by 0.2 a second
    ship->leftButtonDown();
    const double fuel = ship->getFuel();
    ship->update(0.1);
    const double pitch = static_cast<float>(-Ship::maxTilt + 0.02);
    EXPECT_NEAR(ship->getPitch(), pitch, 1e-6);
    EXPECT_NEAR(ship->getUp().y, std::cos(pitch), 1e-6);
    EXPECT_NEAR(ship->getUp().z, std::sin(pitch), 1e-6);
    // The main engine pushes along the tilted up vector: 6000 on a mass of
    // 100 against gravity's 19.6, and burns 100 a second.
    EXPECT_NEAR(ship->acceleration().x, 0.0, 1e-9);
    EXPECT_NEAR(ship->acceleration().y, 60 * std::cos(pitch) - 19.6, 1e-4);
    // The pitch is negative, so its sine is too, and the engine also pushes towards -z.
    EXPECT_NEAR(ship->acceleration().z, 60 * std::sin(pitch), 1e-4);
    EXPECT_NEAR(ship->getFuel(), fuel - 10, 1e-9);
}

TEST_F(Flight, MapClampKeepsTheShipInsideTheSquare)
{
    ship->setXExtent(2000);
    ship->setZExtent(3000);
    struct Case {
        float x, z, wantX, wantZ;
    };
    // The lower margin is 500 on both axes; the upper one is 502 in x and 503 in z, so 5000
    // becomes 1498 and 2497.
    const Case cases[] = {
        {-50, -50, 500, 500},
        {1200, 1500, 1200, 1500},
        {5000, 5000, 2000 - 2 - 500, 3000 - 3 - 500},
    };
    for (const Case& c : cases) {
        ship->setX(c.x);
        ship->setZ(c.z);
        ship->clampToBounds();
        EXPECT_EQ(ship->getX(), c.wantX);
        EXPECT_EQ(ship->getZ(), c.wantZ);
    }
}

TEST_F(Flight, ResetStartsAtTheFarEdgeAndTheFirstStepClamps)
{
    ship->setXExtent(2000);
    ship->setZExtent(2000);
    ship->reset();
    EXPECT_EQ(ship->getX(), 1000);
    EXPECT_EQ(ship->getY(), 200);
    EXPECT_EQ(ship->getZ(), 2000);
    // A step of length 0 moves nothing but still clamps: z goes from 2000 to 1497.
    ship->update(0.0);
    EXPECT_EQ(ship->getZ(), 2000 - 503);
}

TEST_F(Flight, SpotLightHangsUnderTheShipAndTurnsAgainstItsHeading)
{
    CameraManager::getInstance()->setCameraType(1);
    CameraManager::getInstance()->getActiveCamera()->setYaw(0.5);
    // With a step of 0 the ship still takes over the camera's yaw and places the light, without
    // moving.
    ship->update(0.0);
    const Vector3d spot = LightingManager::getInstance()->getSpotPosition();
    EXPECT_NEAR(spot.y, ship->getY() - 1, 1e-6);
    EXPECT_EQ(LightingManager::getInstance()->getSpotYaw(), -ship->getYaw());
    EXPECT_NEAR(ship->getYaw(), 0.5, 1e-6);
    // The orbit camera looks at the ship from 10 units behind its heading.
    const Vector3d eye = CameraManager::getInstance()->getActiveCamera()->getEye();
    // Forward at yaw a is (sin a, -cos a) in x and z, so 10 units behind the ship is -10 sin a in
    // x and +10 cos a in z.
    EXPECT_NEAR(eye.x, ship->getX() - 10 * std::sin(0.5), 5e-3);
    EXPECT_NEAR(eye.z, ship->getZ() + 10 * std::cos(0.5), 5e-3);
    // resetView acts on the active camera, so it must come before the switch back to type 0.
    CameraManager::getInstance()->getActiveCamera()->resetView();
    CameraManager::getInstance()->setCameraType(0);
}

TEST_F(Flight, SidePushFollowsTheCameraHeading)
{
    CameraManager::getInstance()->setCameraType(1);
    // At a quarter turn forward (sin, -cos) is (1, 0), so the whole push of 25 goes into +x.
    CameraManager::getInstance()->getActiveCamera()->setYaw(M_PI / 2);
    ship->upPressed();
    ship->update(1.0);
    EXPECT_NEAR(ship->getVelocity().x, 25, 1e-5);
    EXPECT_NEAR(ship->getVelocity().z, 0, 1e-5);
    CameraManager::getInstance()->getActiveCamera()->resetView();
    CameraManager::getInstance()->setCameraType(0);
}
