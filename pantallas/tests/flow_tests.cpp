// Screen switching without a window: which screen is current after the
// menu's events and the global keys, and that every screen is deleted
// exactly once.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ScreenFlow.h"

namespace {

// Counts the screens alive by kind; a screen deleted twice shows as a
// negative count (and as an AddressSanitizer report).
struct Census {
    std::map<std::string, int> alive;
    int made = 0;
};

class FakeScreen : public UIScreen {
public:
    FakeScreen(Census& census, std::string kind) : UIScreen(0, 0, 1, 1), census_(census), kind(std::move(kind))
    {
        ++census_.alive[this->kind];
        ++census_.made;
    }
    ~FakeScreen() override { --census_.alive[kind]; }
    void Render() override {}
    void Update(float) override {}
    void HandleEvent(const SDL_Event&) override {}

private:
    Census& census_;

public:
    std::string kind;
};

class FakeRound : public RoundScreen {
public:
    explicit FakeRound(Census& census) : RoundScreen(0, 0, 1, 1), census_(census) { ++census_.alive["game"]; }
    ~FakeRound() override { --census_.alive["game"]; }
    void Render() override {}
    void Update(float) override {}
    void HandleEvent(const SDL_Event&) override {}
    int RoundState() const override { return state; }
    int Score() const override { return score; }
    int state = 0;
    int score = 0;

private:
    Census& census_;
};

class FakeFactory : public ScreenFactory {
public:
    std::unique_ptr<RoundScreen> makeGame() override
    {
        auto g = std::make_unique<FakeRound>(census);
        lastGame = g.get();
        ++games;
        return g;
    }
    std::unique_ptr<UIScreen> makeMenu(int x, int y) override
    {
        menuAt = {x, y};
        return std::make_unique<FakeScreen>(census, "menu");
    }
    std::unique_ptr<UIScreen> makePause() override { return std::make_unique<FakeScreen>(census, "pause"); }
    std::unique_ptr<UIScreen> makeGameOver(bool won, int score) override
    {
        lastWon = won;
        lastScore = score;
        return std::make_unique<FakeScreen>(census, "gameover");
    }
    Census census;
    FakeRound* lastGame = nullptr;
    int games = 0;
    std::pair<int, int> menuAt{-1, -1};
    bool lastWon = false;
    int lastScore = -1;
};

HeldKeys none() { return HeldKeys{}; }
HeldKeys esc()
{
    HeldKeys k;
    k.escape = true;
    return k;
}
HeldKeys pKey()
{
    HeldKeys k;
    k.p = true;
    return k;
}

class Flow : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiViewport() = Viewport{};
        flow.start();
    }
    std::string currentKind() const
    {
        if (flow.current() == flow.game())
            return "game";
        return dynamic_cast<FakeScreen*>(flow.current())->kind;
    }
    // Holds a key for a few frames, then lets it go for one.
    void press(const HeldKeys& k)
    {
        flow.frame(k);
        flow.frame(k);
        flow.frame(none());
    }
    int alive(const char* kind) { return factory.census.alive[kind]; }

    FakeFactory factory;
    ScreenFlow flow{factory};
};

} // namespace

TEST_F(Flow, TheFirstFrameOpensTheMenuOverANewRound)
{
    EXPECT_EQ("game", currentKind());
    flow.frame(none());
    EXPECT_EQ("menu", currentKind());
    EXPECT_EQ(std::make_pair(220, 115), factory.menuAt);
    EXPECT_EQ(1, alive("game"));
}

TEST_F(Flow, EscActsOnReleaseAndTogglesTheMenu)
{
    flow.frame(none()); // menu
    flow.frame(esc());
    flow.frame(esc());
    EXPECT_EQ("menu", currentKind()); // still held
    flow.frame(none());
    EXPECT_EQ("game", currentKind());
    EXPECT_EQ(0, alive("menu"));
    press(esc());
    EXPECT_EQ("menu", currentKind());
}

TEST_F(Flow, TwoResumesInOneFrameDeleteTheMenuOnce)
{
    flow.frame(none());
    flow.resume();
    flow.resume();
    EXPECT_EQ("game", currentKind());
    EXPECT_EQ(0, alive("menu"));
    EXPECT_EQ(1, alive("game"));
    EXPECT_EQ(1, factory.games);
}

TEST_F(Flow, ResumeThenRestartKeepsOneLiveRound)
{
    flow.frame(none());
    const int roundsBefore = factory.games;
    flow.resume();
    flow.restart();
    EXPECT_EQ("game", currentKind());
    // A new round was made (its address may be the old one's, reused).
    EXPECT_EQ(roundsBefore + 1, factory.games);
    EXPECT_EQ(1, alive("game"));
    EXPECT_EQ(0, alive("menu"));
    EXPECT_FALSE(flow.menuShown());
}

TEST_F(Flow, PauseOpensAndClosesOnReleaseOfP)
{
    flow.frame(none());
    flow.resume();
    press(pKey());
    EXPECT_EQ("pause", currentKind());
    EXPECT_TRUE(flow.paused());
    press(pKey());
    EXPECT_EQ("game", currentKind());
    EXPECT_EQ(0, alive("pause"));
}

TEST_F(Flow, PDuringTheMenuReplacesItWithoutLosingIt)
{
    flow.frame(none()); // menu
    press(pKey());
    EXPECT_EQ("pause", currentKind());
    EXPECT_EQ(0, alive("menu"));
    EXPECT_FALSE(flow.menuShown());
    press(esc()); // the menu replaces the pause screen
    EXPECT_EQ("menu", currentKind());
    EXPECT_EQ(0, alive("pause"));
    press(esc());
    EXPECT_EQ("game", currentKind());
    EXPECT_EQ(1, factory.games);
}

TEST_F(Flow, TheRoundEndShowsTheResultAndEscStartsANewRound)
{
    flow.frame(none());
    flow.resume();
    factory.lastGame->state = 1;
    factory.lastGame->score = 1234;
    flow.frame(none());
    EXPECT_EQ("gameover", currentKind());
    EXPECT_TRUE(factory.lastWon);
    EXPECT_EQ(1234, factory.lastScore);
    flow.frame(none());
    EXPECT_EQ(1, alive("gameover")); // shown once
    press(pKey());                   // nothing to pause
    EXPECT_EQ("gameover", currentKind());
    press(esc());
    EXPECT_EQ("game", currentKind());
    EXPECT_EQ(2, factory.games);
    EXPECT_EQ(1, alive("game"));
    EXPECT_EQ(0, alive("gameover"));
    EXPECT_FALSE(flow.gameOverShown());
}

TEST_F(Flow, ALostRoundIsReportedAsLost)
{
    flow.frame(none());
    flow.resume();
    factory.lastGame->state = -1;
    flow.frame(none());
    EXPECT_FALSE(factory.lastWon);
}

TEST_F(Flow, QuitAndFullScreenKeys)
{
    HeldKeys q;
    q.q = true;
    EXPECT_EQ(FlowAction::Quit, flow.frame(q));
    HeldKeys f11;
    f11.f11 = true;
    EXPECT_EQ(FlowAction::ToggleFullScreen, flow.frame(f11));
    EXPECT_EQ(FlowAction::ToggleFullScreen, flow.frame(f11)); // every frame held
}

TEST_F(Flow, ClearDeletesEveryScreen)
{
    flow.frame(none());
    flow.clear();
    EXPECT_EQ(nullptr, flow.current());
    EXPECT_EQ(0, alive("menu"));
    EXPECT_EQ(0, alive("game"));
}

TEST_F(Flow, PHeldAsTheRoundEndsPausesNothing)
{
    flow.frame(none());
    flow.resume();
    flow.frame(pKey()); // pause pending
    factory.lastGame->state = -1;
    flow.frame(pKey()); // the round ended while p is still down
    flow.frame(none());
    EXPECT_EQ("gameover", currentKind());
    EXPECT_EQ(0, alive("pause"));
}

// The loop may sleep only on an overlay with no key waiting for its release:
// a running round, or Esc or p held over an overlay, keep it drawing.
TEST_F(Flow, OnlyAnOverlayWithNoKeyPendingStandsStill)
{
    EXPECT_FALSE(flow.standsStill()); // the round, with the menu still to open
    flow.frame(none());
    EXPECT_TRUE(flow.standsStill()); // menu
    flow.frame(esc());
    EXPECT_FALSE(flow.standsStill()); // Esc held: the menu closes on release
    flow.frame(none());
    EXPECT_FALSE(flow.standsStill()); // the round runs
    press(pKey());
    EXPECT_TRUE(flow.standsStill()); // paused
    flow.frame(pKey());
    EXPECT_FALSE(flow.standsStill());
    flow.frame(none());
    factory.lastGame->state = 1;
    flow.frame(none());
    EXPECT_TRUE(flow.standsStill()); // the result
}

TEST(IdleWatch, SleepsAfterTwoQuietFramesOfAStillScreen)
{
    struct Frame {
        bool hadEvents, standsStill, maySleep;
    };
    const Frame frames[] = {
        {false, false, false}, // a round runs
        {false, true, false},  // the menu, drawn once
        {false, true, true},   // drawn twice: nothing more can change
        {false, true, true},
        {true, true, false},   // a click: the screen may change in this frame
        {false, true, false},  // and in the next (the options title)
        {false, true, true},
        {false, false, false}, // back to the round
    };
    IdleWatch idle;
    int i = 0;
    for (const Frame& f : frames)
        EXPECT_EQ(f.maySleep, idle.maySleep(f.hadEvents, f.standsStill)) << "frame " << i++;
}
