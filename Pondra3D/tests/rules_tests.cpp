// The round's rules: the landing verdict, the score, the level steps, the
// asteroid spawn roll, and a whole update in which a landing and a hit meet.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>

#include "GameMenu.h"
#include "GameState.h"
#include "Moon.h"

namespace {

struct VerdictCase {
    const char* name;
    Vector3 velocity;
    // Height difference of the ground under the ship; the cases also try it negative.
    float span;
    bool lands;
};

// Small enough to count as just over a limit, yet large enough not to be rounded away when added
// to a float near 5.
constexpr float kEps = 1e-4f;

TEST(LandingVerdict, LimitsAreInclusiveAndEachExcessCrashes)
{
    // The limits apply to magnitudes: 1.5 sideways on x and z, 5 vertically, 0.5 for the span.
    // Each failing case breaks one limit alone, so a failure names the check at fault.
    const VerdictCase cases[] = {
        {"at every limit", {1.5f, -5.0f, 1.5f}, 0.5f, true},
        {"negative limits", {-1.5f, 5.0f, -1.5f}, -0.5f, true},
        {"at rest on flat ground", {0, 0, 0}, 0.0f, true},
        {"x over", {1.5f + kEps, -5.0f, 1.5f}, 0.5f, false},
        {"x under", {-1.5f - kEps, -5.0f, 1.5f}, 0.5f, false},
        {"y over", {1.5f, -5.0f - kEps, 1.5f}, 0.5f, false},
        {"z over", {1.5f, -5.0f, 1.5f + kEps}, 0.5f, false},
        {"span over", {1.5f, -5.0f, 1.5f}, 0.5f + kEps, false},
        {"negative span over", {0, -1, 0}, -0.5f - kEps, false},
    };
    for (const VerdictCase& c : cases)
        EXPECT_EQ(Moon::IsLanding(c.velocity, c.span), c.lands) << c.name;
}

struct ScoreCase {
    Vector3 velocity;
    float fuel;
    float points;
    int extras; // how many of the two low-speed extras
};

TEST(LandingScore, BreakdownAndPointsAcrossTheSpeedBoundaries)
{
    // Points are 1000 for landing, 10 per unit of fuel and 100 per low-speed extra. The first row
    // is 1000 + 500 + 200 = 1700. The extras end just past vertical speeds of 0.5 and 2, both
    // limits included.
    const ScoreCase cases[] = {
        {{0.0f, -0.4f, 0.0f}, 50.0f, 1700.0f, 2},
        {{0.0f, -0.5f, 0.0f}, 0.0f, 1200.0f, 2},
        {{0.0f, -0.5001f, 0.0f}, 0.0f, 1100.0f, 1},
        {{0.0f, -2.0f, 0.0f}, 10.0f, 1200.0f, 1},
        {{0.0f, -2.001f, 0.0f}, 10.0f, 1100.0f, 0},
        {{1.5f, -4.0f, 1.5f}, 100.0f, 2000.0f, 0},
    };
    for (const ScoreCase& c : cases) {
        std::string text;
        EXPECT_FLOAT_EQ(Moon::LandingPoints(c.velocity, c.fuel, text), c.points) << c.velocity.y;
        // A position of 0 means the text must begin with this block, not merely contain it.
        EXPECT_EQ(text.find("Congratulations!!! You have guided the pondra to its destination successfully :D\n"
                            " Points winned:\n\t* 1000 points for landing\n"),
                  0u);
        // This search also matches inside "really low speed", so it holds for one extra or two.
        EXPECT_EQ(text.find("low speed") != std::string::npos, c.extras >= 1) << c.velocity.y;
        EXPECT_EQ(text.find("really low speed") != std::string::npos, c.extras == 2) << c.velocity.y;
    }
    std::string text;
    Moon::LandingPoints({0.0f, -0.4f, 0.0f}, 50.0f, text);
    EXPECT_NE(text.find("\t* Extra  500 points by remaining fuel\n"), std::string::npos) << text;
}

TEST(GameStateLevel, StaysWithinTheThreeLevels)
{
    GameState* state = GameState::GetInstance();
    // Levels past the last wrap round, 3 to 0 and 4 to 1, but negative ones stop at 0 instead of
    // wrapping to 2.
    const struct { int set; int expected; } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 1}, {-1, 0}, {-40, 0}};
    for (auto c : cases) {
        state->SetLevel(c.set);
        EXPECT_EQ(state->GetLevel(), c.expected) << c.set;
    }
}

// Returns the scripted numbers in order.
struct Script {
    std::deque<int> values;
    int operator()()
    {
        // The script must hold a number for each draw, since front() on an empty deque is
        // undefined.
        int v = values.front();
        values.pop_front();
        return v;
    }
};

TEST(AsteroidSpawn, RollThenScaleZXAndVelocityFromFurtherDraws)
{
    const float eye[3] = {10.0f, 57.0f, 20.0f};
    // In order: the roll 9 spawns, 5 makes the scale 0.10 + 0.05, 14 and 0 place z and x within 7
    // of the eye, then 3, 1 and 15 set the velocity's z, y and x. Reordering the draws in
    // RollSpawn breaks this test.
    Script script{{9, 5, 14, 0, 3, 1, 15}};
    Moon::Spawn spawn;
    // Passed by reference so the draws empty this very script; the last check then proves that
    // exactly seven were made.
    ASSERT_TRUE(Moon::RollSpawn(0, 0, eye, std::ref(script), spawn));
    EXPECT_FLOAT_EQ(spawn.scale, 0.15f);
    EXPECT_FLOAT_EQ(spawn.position.z, 20.0f + 14 - 7);
    EXPECT_FLOAT_EQ(spawn.position.x, 10.0f + 0 - 7);
    EXPECT_FLOAT_EQ(spawn.position.y, 100.0f);
    EXPECT_FLOAT_EQ(spawn.velocity.z, 3 - 8.0f);
    EXPECT_FLOAT_EQ(spawn.velocity.y, -1.0f);
    EXPECT_FLOAT_EQ(spawn.velocity.x, 15 - 8.0f);
    EXPECT_TRUE(script.values.empty());
}

TEST(AsteroidSpawn, ChancePerLevelAndTheLimitOfTen)
{
    const float eye[3] = {0, 0, 0};
    // The roll is taken modulo 60 - 12 x level and spawns below 10.
    const struct { int level; int roll; size_t alive; bool spawns; } cases[] = {
        {0, 9, 0, true},   {0, 10, 0, false}, {0, 36, 0, false}, {0, 60, 0, true},
        {1, 48, 0, true},  {1, 47, 0, false}, {2, 36, 0, true},  {2, 45, 0, true},
        {2, 46, 0, false}, {2, 35, 0, false}, {0, 0, 9, true},   {0, 0, 10, false},
        {2, 0, 10, false},
    };
    for (auto c : cases) {
        int draws = 0;
        // Only the first draw is the roll under test; the later ones are zero and just fill in the
        // spawn.
        auto source = [&] { return draws++ == 0 ? c.roll : 0; };
        Moon::Spawn spawn;
        EXPECT_EQ(Moon::RollSpawn(c.level, c.alive, eye, source, spawn), c.spawns)
            << "level " << c.level << " roll " << c.roll << " alive " << c.alive;
    }
}

// A round with a flat ground at height 10 and the ship just touching it.
class RoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.assign(82, std::vector<float>(82, 10.0f));
        moon.GetTerrain().SetHeights(&grid);
        // 59 leaves 59, 11 and 23 under the three levels' moduli, none of them below 10.
        moon.SetRandomSource([] { return 59; }); // never spawns
        state->SetPaused(false);
        state->SetSpeed(0.6f);
        state->SetFuel(50.0f);
        state->SetScore(100.0f);
        // The sphere's centre is 10.2 + 2.8 = 13 and its radius 3.2, so it dips 0.2 into the
        // ground.
        state->SetPosition(Vector3(0.0f, 10.2f, 0.0f)); // sphere bottom 9.8
        state->SetVelocity(Vector3(0.0f, -0.4f, 0.0f));
    }

    // An asteroid whose bounding sphere sits at the ship's sphere centre.
    void AddRockOnTheShip()
    {
        const float s = 0.1f;
        // Adds the offsets that GetBoundingSphere takes off, which puts the rock's sphere at (0,
        // 13, -2.5), the centre of the ship's sphere.
        Vector3 at(13.0f * s, 10.2f + 2.8f + 9.7f * s, -2.5f + 11.65f * s);
        moon.GetAsteroids().push_back(std::make_unique<Asteroid>(at, Vector3(1, 0, 0), Vector3(s, s, s)));
    }

    GameState* state = GameState::GetInstance();
    // Declared before moon, so it is destroyed after it: the terrain was given a pointer to this
    // grid.
    HeightGrid grid;
    Moon moon;
};

TEST_F(RoundTest, LandingScoresAndRaisesTheLevelWrappingAfterTheLast)
{
    state->SetLevel(2);
    testing::internal::CaptureStdout();
    moon.Update(1000);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(moon.GetOutcome(), Moon::Outcome::Win);
    EXPECT_EQ(state->GetLevel(), 0);
    // The 100 from SetUp plus 1700 for this landing: 1000, 500 for 50 units of fuel and both speed
    // extras.
    EXPECT_FLOAT_EQ(state->GetScore(), 1800.0f);
    EXPECT_NE(out.find("Total score: 1800"), std::string::npos) << out;
}

TEST_F(RoundTest, FastTouchDownCrashesAndLevelZeroStays)
{
    state->SetLevel(0);
    // Over the vertical limit of 5. The loss lowers the level, which cannot go below 0, and leaves
    // the score alone.
    state->SetVelocity(Vector3(0.0f, -5.5f, 0.0f));
    moon.Update(1000);
    EXPECT_EQ(moon.GetOutcome(), Moon::Outcome::Loss);
    EXPECT_EQ(state->GetLevel(), 0);
    EXPECT_FLOAT_EQ(state->GetScore(), 100.0f);
}

TEST_F(RoundTest, UnevenGroundCrashes)
{
    // Changing the grid after SetUp is enough, because the terrain reads it through the pointer.
    grid[0][0] = 10.6f; // the square under the ship now spans 0.6
    state->SetLevel(1);
    moon.Update(1000);
    EXPECT_EQ(moon.GetOutcome(), Moon::Outcome::Loss);
    EXPECT_EQ(state->GetLevel(), 0);
}

TEST_F(RoundTest, LandingAndHitInOneUpdateIsALossWithTheScorePaid)
{
    state->SetLevel(1);
    AddRockOnTheShip();
    testing::internal::CaptureStdout();
    moon.Update(1000);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Congratulations"), std::string::npos);
    EXPECT_FLOAT_EQ(state->GetScore(), 1800.0f);
    EXPECT_EQ(state->GetLevel(), 1); // up to 2 by the landing, down again by the hit
    // The hit overrides the win, but the points already paid are not taken back.
    EXPECT_EQ(moon.GetOutcome(), Moon::Outcome::Loss);
}

TEST_F(RoundTest, EscapeAfterTheVerdictLeadsToTheMenu)
{
    state->SetLevel(0);
    testing::internal::CaptureStdout();
    moon.Update(1000);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(moon.GetOutcome(), Moon::Outcome::Win);
    SDL_Event release{};
    // The release of the key is what counts here, not the press.
    release.type = SDL_KEYUP;
    release.key.keysym.sym = SDLK_ESCAPE;
    moon.OnKeyboard(release);
    EXPECT_EQ(moon.GetOutcome(), Moon::Outcome::Menu);
}

TEST_F(RoundTest, PausedRoundNeitherJudgesNorSpawns)
{
    state->SetPaused(true);
    // A roll of 0 would spawn a rock at any level, so an empty list shows that the pause stopped
    // the spawning.
    moon.SetRandomSource([] { return 0; });
    moon.Update(1000);
    moon.Update(1016);
    EXPECT_EQ(moon.GetOutcome(), Moon::Outcome::None);
    EXPECT_TRUE(moon.GetAsteroids().empty());
    // The state is shared, so the pause must not carry over into later tests.
    state->SetPaused(false);
}

TEST_F(RoundTest, AGroundedRockIsRemoved)
{
    state->SetPosition(Vector3(0.0f, 80.0f, 0.0f)); // ship far above the ground
    // The rock's sphere is centred at 10.5 - 0.97 = 9.53 with a radius of about 1.15, so it
    // reaches well below the ground at 10. The first update only records the ticks, so the rock is
    // judged where it was put.
    moon.GetAsteroids().push_back(
        std::make_unique<Asteroid>(Vector3(50, 10.5f, 50), Vector3(0, 0, 0), Vector3(0.1f, 0.1f, 0.1f)));
    moon.Update(1000);
    EXPECT_TRUE(moon.GetAsteroids().empty());
    EXPECT_EQ(moon.GetOutcome(), Moon::Outcome::None);
}

TEST(Cameras, PlacedAroundTheShipWithTheZoom)
{
    Moon moon;
    GameState::GetInstance()->SetPaused(false);
    GameState::GetInstance()->SetPosition(Vector3(10.0f, 40.0f, -30.0f));
    moon.PlaceCameras();
    const SceneCamera& onboard = moon.GetCurrentCamera();
    EXPECT_EQ(onboard.name, "Onboard Camera");
    // The onboard eye sits 7 above the ship and 20.99 behind it on z, looking at a point 3 below
    // the ship's position.
    EXPECT_FLOAT_EQ(onboard.eye[1], 47.0f);
    EXPECT_FLOAT_EQ(onboard.eye[2], -30.0f + 20.99f);
    EXPECT_FLOAT_EQ(onboard.centre[1], 37.0f);

    SDL_Event click{};
    // Releasing the left button switches from the onboard camera to the orbit one.
    click.type = SDL_MOUSEBUTTONUP;
    click.button.button = SDL_BUTTON_LEFT;
    moon.OnMouse(click);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEBUTTONDOWN;
    // SDL 1.2 reports the wheel as buttons, 4 being a turn up, and sends a press and a release for
    // each notch. The pair together must move the eye by 0.4.
    wheel.button.button = 4;
    moon.OnMouse(wheel);
    wheel.type = SDL_MOUSEBUTTONUP;
    moon.OnMouse(wheel);
    moon.PlaceCameras();
    const SceneCamera& orbit = moon.GetCurrentCamera();
    EXPECT_EQ(orbit.name, "On orbit camera");
    EXPECT_FLOAT_EQ(orbit.eye[0], 30.0f);
    EXPECT_FLOAT_EQ(orbit.eye[1], 50.0f);
    EXPECT_NEAR(orbit.eye[2], -30.0f + 20.0f - 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(orbit.centre[1], 42.8f);
}

TEST(Cameras, RightButtonDragsOnlyWhileHeld)
{
    Moon moon;
    GameState::GetInstance()->SetPaused(false);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    moon.OnMouse(e); // the orbit camera is current
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 100;
    e.button.y = 100;
    moon.OnMouse(e);
    EXPECT_TRUE(moon.IsDragging());

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 200;
    move.motion.y = 150;
    moon.OnMouse(move);
    // The drag turns 0.1 per pixel from the point of the press: 100 pixels across give 10, and 50
    // down take 5 off the starting pitch of 10.
    EXPECT_FLOAT_EQ(moon.GetCurrentCamera().yaw, 10.0f);
    EXPECT_FLOAT_EQ(moon.GetCurrentCamera().pitch, 10.0f - 5.0f);
    move.motion.x = 2000;
    moon.OnMouse(move);
    // So long a drag would turn far beyond 60, where the yaw is held.
    EXPECT_FLOAT_EQ(moon.GetCurrentCamera().yaw, 60.0f);

    // The event still carries the right button from the press, so this ends the drag and the next
    // motion must change nothing.
    e.type = SDL_MOUSEBUTTONUP;
    moon.OnMouse(e);
    EXPECT_FALSE(moon.IsDragging());
    move.motion.x = 0;
    moon.OnMouse(move);
    EXPECT_FLOAT_EQ(moon.GetCurrentCamera().yaw, 60.0f);
}

} // namespace
