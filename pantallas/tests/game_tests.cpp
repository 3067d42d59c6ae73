// A whole round without a window: the game screen built from small asset
// files, driven by scripted controls.
#include <gtest/gtest.h>

#include "GameScreen.h"
#include "Settings.h"
#include "fixtures.h"

namespace {

const char* const kCraft =
    "mtllib craft.mtl\n"
    "v -0.5 0 -0.5\nv 0.5 0 -0.5\nv 0 0 0.5\nv 0 1 0\n"
    "vn 0 -1 0\nvn 0 0.5 -1\nvn 1 0.5 0.5\nvn -1 0.5 0.5\n"
    "g hull\nusemtl hull\n"
    "f 1//1 3//1 2//1\nf 1//2 2//2 4//2\nf 2//3 3//3 4//3\nf 3//4 1//4 4//4\n";

class Round : public ::testing::Test {
protected:
    Round() : dir_("round")
    {
        fixtures::BmpSpec flat;
        flat.width = 21;
        flat.height = 110;
        flat.red = [](int, int) { return 128; };
        const std::string bmp = fixtures::bmpBytes(flat);
        fixtures::writeFile(dir_.file("Terreno/terreno6.bmp"), bmp);
        // The pictures only need to be readable: FreeImage goes by content.
        fixtures::writeFile(dir_.file("Texturas/moon.jpg"), bmp);
        fixtures::writeFile(dir_.file("Texturas/skyboxTwoPlanets.png"), bmp);
        fixtures::writeFile(dir_.file("Texturas/Particle.png"), bmp);
        fixtures::writeFile(dir_.file("Modelos/untitled.obj"), kCraft);
        fixtures::writeFile(dir_.file("Modelos/craft.mtl"), "newmtl hull\nKd 0.6 0.6 0.6\n");
        settings() = Settings();
    }
    ~Round() override { settings() = Settings(); }

    // Steps 20 ms frames until the round is decided (or the frames run out).
    int playUntilDecided(GameScreen& game, const GameInput& in, int frames = 5000)
    {
        for (int i = 0; i < frames && game.RoundState() == 0; ++i)
            game.Step(20.0f, in);
        return game.RoundState();
    }

    fixtures::ScratchDir dir_;
};

} // namespace

TEST_F(Round, AnIdleCraftLandsOnFlatGroundAndScores)
{
    fixtures::WorkingDir here(dir_.path());
    GameScreen game([] { return 0; });
    EXPECT_FLOAT_EQ(5.0f, game.craft().position.y);
    EXPECT_EQ(153, settings().lightColour[0]);
    EXPECT_EQ(1, playUntilDecided(game, GameInput{}));
    EXPECT_GE(game.Score(), 1000);
    EXPECT_LT(game.Score(), 1400);
    const int score = game.Score();
    const Vec3 at = game.craft().position;
    GameInput thrust;
    thrust.space = true;
    game.Step(20.0f, thrust); // a decided round no longer moves
    EXPECT_EQ(score, game.Score());
    EXPECT_FLOAT_EQ(at.y, game.craft().position.y);
    EXPECT_FLOAT_EQ(100.0f, game.craft().fuel);
}

TEST_F(Round, ClimbingOnTheEngineComesDownTooFast)
{
    fixtures::WorkingDir here(dir_.path());
    GameScreen game([] { return 0; });
    GameInput thrust;
    thrust.space = true;
    for (int i = 0; i < 100; ++i) // two seconds of main engine
        game.Step(20.0f, thrust);
    EXPECT_GT(game.craft().position.y, 10.0f);
    EXPECT_LT(game.craft().fuel, 100.0f);
    EXPECT_EQ(-1, playUntilDecided(game, GameInput{}));
    EXPECT_GE(game.Score(), 0);
}

TEST_F(Round, KeysTiltTheCraftAndF9TogglesMouseLookOnRelease)
{
    fixtures::WorkingDir here(dir_.path());
    GameScreen game([] { return 0; });
    GameInput in;
    in.up = true;
    in.left = true;
    game.Step(100.0f, in); // tilt step 100 * 2 * 0.072 = 14.4 degrees
    EXPECT_FLOAT_EQ(-14.4f, game.craft().tilt[0]);
    EXPECT_FLOAT_EQ(14.4f, game.craft().tilt[2]);
    game.Step(100.0f, GameInput{}); // relaxing at a tenth
    EXPECT_NEAR(-12.96f, game.craft().tilt[0], 1e-4f);

    EXPECT_TRUE(game.mouseLook());
    GameInput f9;
    f9.f9 = true;
    game.Step(1.0f, f9);
    game.Step(1.0f, f9);
    EXPECT_TRUE(game.mouseLook());
    game.Step(1.0f, GameInput{});
    EXPECT_FALSE(game.mouseLook());
}

TEST_F(Round, ABadHeightmapStopsTheRoundFromBeingBuilt)
{
    fixtures::writeFile(dir_.file("Terreno/terreno6.bmp"), "BM not really");
    fixtures::WorkingDir here(dir_.path());
    EXPECT_THROW(GameScreen game, BitmapError);
}

#include "KeyLatch.h"

namespace {

SDL_Event keyEvent(Uint8 type, SDLKey sym)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

// A key pressed and let go between two frames (a slow frame) still counts
// as down for the next frame, and only for that one.
TEST(KeyLatch, APressBetweenTwoFramesIsSeenOnce)
{
    KeyLatch latch;
    Uint8 state[SDLK_LAST] = {};
    EXPECT_FALSE(latch.down(SDLK_SPACE, state));
    latch.note(keyEvent(SDL_KEYDOWN, SDLK_SPACE));
    latch.note(keyEvent(SDL_KEYUP, SDLK_SPACE)); // released before the frame reads it
    EXPECT_TRUE(latch.down(SDLK_SPACE, state));
    EXPECT_FALSE(latch.down(SDLK_UP, state));
    latch.nextFrame();
    EXPECT_FALSE(latch.down(SDLK_SPACE, state));

    state[SDLK_SPACE] = 1; // held across frames: the state answers
    EXPECT_TRUE(latch.down(SDLK_SPACE, state));
    EXPECT_FALSE(latch.down(SDLK_UNKNOWN, state));
    EXPECT_FALSE(latch.down(SDLK_LAST, state));
}

} // namespace
