// The event manager, the deferred scene change of the frame loop and the
// menu's cursor.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EventManager.h"
#include "Game.h"
#include "GameMenu.h"
#include "GameOver.h"
#include "GameState.h"
#include "Moon.h"
#include "Settings.h"

namespace {

struct Recorder : IEventsNotificable {
    Recorder(std::vector<std::string>& log_, std::string name_) : log(log_), name(std::move(name_)) {}
    void OnMouse(const SDL_Event&) override { log.push_back(name + ":mouse"); }
    void OnKeyboard(const SDL_Event&) override
    {
        log.push_back(name + ":key");
        if (throwOnKey)
            throw std::runtime_error("listener failed");
    }
    void OnQuit() override { log.push_back(name + ":quit"); }
    std::vector<std::string>& log;
    std::string name;
    bool throwOnKey = false;
};

TEST(EventManagerTest, ListsKeepOrderAndOneRecordPerListener)
{
    std::vector<std::string> log;
    Recorder a(log, "a"), b(log, "b");
    EventManager events;
    events.SubscribeKeyboard(&a);
    events.SubscribeMouse(&b);
    events.SubscribeKeyboard(&b);
    events.SubscribeKeyboard(&a); // again: no second record
    EXPECT_EQ(events.KeyboardList().size(), 2u);
    EXPECT_EQ(events.QuitList().size(), 2u);
    EXPECT_EQ(events.MouseList().size(), 1u);

    events.UnsubscribeMouse(&a); // never subscribed there: nothing changes
    EXPECT_EQ(events.MouseList().size(), 1u);

    SDL_Event e{};
    events.NotifyKeyboard(e);
    events.NotifyMouse(e);
    events.NotifyQuit();
    EXPECT_EQ(log, (std::vector<std::string>{"a:key", "b:key", "b:mouse", "a:quit", "b:quit"}));

    log.clear();
    events.UnsubscribeKeyboard(&a);
    events.NotifyKeyboard(e);
    events.SubscribeKeyboard(&a); // back in its old place, before b
    events.NotifyKeyboard(e);
    EXPECT_EQ(log, (std::vector<std::string>{"b:key", "a:key", "b:key"}));
}

TEST(EventManagerTest, AFailingListenerEndsThatNotificationOnly)
{
    std::vector<std::string> log;
    Recorder a(log, "a"), b(log, "b");
    a.throwOnKey = true;
    EventManager events;
    events.SubscribeKeyboard(&a);
    events.SubscribeKeyboard(&b);
    SDL_Event e{};
    EXPECT_FALSE(events.NotifyKeyboard(e));
    EXPECT_TRUE(events.NotifyQuit());
    EXPECT_EQ(log, (std::vector<std::string>{"a:key", "a:quit", "b:quit"}));
}

SDL_Event Key(SDLKey key, bool pressed)
{
    SDL_Event e{};
    e.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

TEST(GameMenuTest, CursorFollowsTheSelectionAndWraps)
{
    GameMenu menu;
    const struct { SDLKey key; int selected; } steps[] = {
        {SDLK_UP, 2}, {SDLK_DOWN, 0}, {SDLK_DOWN, 1}, {SDLK_DOWN, 2}, {SDLK_DOWN, 0}, {SDLK_DOWN, 1}, {SDLK_ESCAPE, 0},
    };
    for (auto s : steps) {
        menu.OnKeyboard(Key(s.key, true)); // presses do nothing
        menu.OnKeyboard(Key(s.key, false));
        menu.Update(0);
        EXPECT_EQ(menu.GetSelected(), s.selected);
        EXPECT_FLOAT_EQ(menu.GetCursor()[0], 0.336f - 0.08f * s.selected);
        EXPECT_FLOAT_EQ(menu.GetCursor()[1], 0.612f - 0.19f * s.selected);
    }
    EXPECT_FALSE(menu.IsConfirmed());
}

// A scene that notes its life.
struct Probe : Scene {
    explicit Probe(std::vector<std::string>& log_, std::string name_) : log(log_), name(std::move(name_)) {}
    ~Probe() override { log.push_back(name + ":deleted"); }
    void Release() override
    {
        Scene::Release();
        log.push_back(name + ":released");
    }
    void Render(std::uint32_t) override {}
    void Update(std::uint32_t) override {}
    std::vector<std::string>& log;
    std::string name;
};

TEST(GameTest, SceneChangesWaitForTheLoopAndTheLastRequestWins)
{
    std::vector<std::string> log;
    Game* game = Game::GetInstance();
    Probe* first = new Probe(log, "first");
    game->ChangeScene(first);
    game->ApplySceneChange();
    ASSERT_EQ(game->GetCurrentScene(), first);
    log.clear();

    // Asked for from inside the current scene: nothing happens to it yet.
    game->ChangeScene(new Probe(log, "second"));
    EXPECT_EQ(game->GetCurrentScene(), first);
    EXPECT_TRUE(log.empty());
    Probe* third = new Probe(log, "third");
    game->ChangeScene(third); // replaces the waiting one, which is freed
    EXPECT_EQ(log, (std::vector<std::string>{"second:released", "second:deleted"}));

    game->ApplySceneChange();
    EXPECT_EQ(game->GetCurrentScene(), third);
    EXPECT_EQ(log, (std::vector<std::string>{"second:released", "second:deleted", "first:released", "first:deleted"}));

    // Q in a scene that keeps it asks for no scene: the loop will end.
    third->OnKeyboard(Key(SDLK_q, false));
    EXPECT_EQ(game->GetCurrentScene(), third);
    game->ApplySceneChange();
    EXPECT_EQ(game->GetCurrentScene(), nullptr);
}

TEST(GameTest, EndAndSettingsScenesIgnoreQuitKeys)
{
    Game* game = Game::GetInstance();
    std::vector<std::string> log;
    Probe* current = new Probe(log, "current");
    game->ChangeScene(current);
    game->ApplySceneChange();

    GameOver over(true);
    EXPECT_EQ(over.GetPicturePath(), "resources\\textures\\game_win.png");
    EXPECT_EQ(GameOver().GetPicturePath(), "resources\\textures\\game_over.png");
    over.OnKeyboard(Key(SDLK_q, false));
    Settings settings;
    settings.OnKeyboard(Key(SDLK_q, false));
    settings.OnQuit();
    game->ApplySceneChange();
    EXPECT_EQ(game->GetCurrentScene(), current);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEBUTTONDOWN;
    wheel.button.button = 4;
    settings.OnMouse(wheel);
    wheel.type = SDL_MOUSEBUTTONUP;
    settings.OnMouse(wheel);
    EXPECT_FLOAT_EQ(settings.GetZoom(), -1.6f);

    game->ChangeScene(nullptr);
    game->ApplySceneChange();
}

TEST(GameTest, FpsKeepsItsValueWhenTwoFramesShareAMillisecond)
{
    Game* game = Game::GetInstance();
    game->MeasureFrame(1000);
    game->MeasureFrame(1020);
    EXPECT_FLOAT_EQ(game->GetFps(), 50.0f);
    game->MeasureFrame(1020);
    EXPECT_FLOAT_EQ(game->GetFps(), 50.0f);
    EXPECT_FLOAT_EQ(game->GetAspect(), 1067.0f / 600.0f);
    EXPECT_EQ(game->GetWidth(), 1067);
    EXPECT_EQ(game->GetHeight(), 600);
}

TEST(FrameDrawingTest, StillScenesAreDrawnTwiceAfterEachChangeOnly)
{
    FrameDrawing drawing;
    std::string drawn;
    auto frame = [&](bool still) { drawn += drawing.Draw(still) ? 'D' : '.'; };
    // A new scene that stands still: two frames, then none.
    for (int i = 0; i < 4; ++i)
        frame(true);
    // A key: two more frames (the second shows the clear colour the first set).
    drawing.Changed();
    for (int i = 0; i < 3; ++i)
        frame(true);
    // A moving picture is drawn every frame, and owes nothing afterwards...
    for (int i = 0; i < 3; ++i)
        frame(false);
    frame(true);
    // ...except what a change during it asked for.
    drawing.Changed();
    frame(false);
    frame(true);
    frame(true);
    frame(true);
    EXPECT_EQ(drawn, "DD..DD.DDD." "DDD.");
}

TEST(MoonTest, OnlyAPausedRoundStandsStillAmongTheScenes)
{
    GameState* state = GameState::GetInstance();
    state->SetPaused(false);
    Moon round;
    EXPECT_FALSE(round.IsStill());
    state->SetPaused(true);
    EXPECT_TRUE(round.IsStill());
    state->SetPaused(false);
    EXPECT_TRUE(GameMenu().IsStill());
    EXPECT_TRUE(GameOver().IsStill());
    EXPECT_TRUE(Settings().IsStill());
}

TEST(MoonTest, TheClockShowsNoJumpAfterAPauseThatWasNotDrawn)
{
    Moon::HudTimer timer;
    timer.Count(1000, false); // the first display frame only takes its mark
    timer.Count(1016, false);
    EXPECT_EQ(timer.elapsed, 16u);
    timer.Count(1032, true);
    EXPECT_EQ(timer.elapsed, 16u);

    // Paused, the round is updated but not drawn: the update keeps the mark.
    GameState* state = GameState::GetInstance();
    state->SetPaused(true);
    Moon round;
    round.Update(5000);
    round.Update(65000);
    EXPECT_EQ(round.GetTimer().lastTicks, 65000u);
    EXPECT_EQ(round.GetTimer().elapsed, 0u);
    state->SetPaused(false);
}

TEST(MoonTest, ARoundPausedBeforeItsFirstUpdateIsSeenFromBehindTheShipOverItsGround)
{
    GameState* state = GameState::GetInstance();
    state->SetPaused(false);
    Moon round;
    round.Init();
    state->SetPaused(true); // P in the round's first frame, before its update
    round.Update(1000);
    const SceneCamera& camera = round.GetCurrentCamera();
    EXPECT_FLOAT_EQ(camera.eye[0], 0.0f);
    EXPECT_FLOAT_EQ(camera.eye[1], 57.0f);
    EXPECT_FLOAT_EQ(camera.eye[2], 20.99f);
    EXPECT_FLOAT_EQ(camera.centre[1], 47.0f);
    EXPECT_FLOAT_EQ(camera.centre[2], 3.0f);
    // The ship's tile, (0, 0), in the middle of the ground's block.
    EXPECT_FLOAT_EQ(round.GetTerrain().OriginX(), -100.0f);
    EXPECT_FLOAT_EQ(round.GetTerrain().OriginZ(), -100.0f);
    EXPECT_EQ(round.GetTerrain().Slot(4), 0);
    round.Release();
    state->SetPaused(false);
}

TEST(MoonTest, ARoundLeftWhilePausedStartsTheNextOneRunning)
{
    GameState* state = GameState::GetInstance();
    state->SetPaused(true);
    Moon round;
    round.Init();
    EXPECT_FALSE(state->IsPaused());
    round.Release();
}

} // namespace

#include "FonstManager.h"

#include <SDL/SDL_ttf.h>

#include <cstdio>
#include <fstream>
#include <vector>

namespace {

TEST(FontTest, AMissingFontLeavesEmptySlotsAndTextsDrawNothing)
{
    // No font file here: every glyph fails to open, with a message.
    testing::internal::CaptureStderr();
    FonstManager* font = FonstManager::GetInstance();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Android Nation Bold.ttf"), std::string::npos) << err;
    for (int c : {48, 65, 32, 58, 45, 122, 200}) { // 0 A space : - z and a high code
        EXPECT_EQ(font->GetTexture(static_cast<unsigned char>(c)), 0u);
        EXPECT_EQ(font->GetSize(static_cast<unsigned char>(c)).w, 0);
    }
    // Unrendered, high and negative codes: nothing is drawn (and GL, which
    // has no context here, is never called).
    EXPECT_EQ(font->DrawText("SCORE: 120 \xc3\xa9\x7f", 0.0f, 0.0f), 0);
}

// A font file cut short opens and renders surfaces with nothing on them: it
// is found unusable, as a missing one is, and a whole font is not.
TEST(FontTest, AFontFileCutShortIsFoundUnusable)
{
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
    const std::string whole = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
    const std::string cut = "cut_font.ttf";
    {
        std::ifstream in(whole, std::ios::binary);
        ASSERT_TRUE(in) << "the test takes its font from fonts-liberation";
        std::vector<char> head(20000);
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream out(cut, std::ios::binary);
        out.write(head.data(), in.gcount());
    }
    EXPECT_EQ(FonstManager::FontProblem(cut), "the file draws no glyphs (it is damaged)");
    EXPECT_EQ(FonstManager::FontProblem(whole), "");
    EXPECT_NE(FonstManager::FontProblem("no_such_font.ttf"), "");
    std::remove(cut.c_str());
}

} // namespace
