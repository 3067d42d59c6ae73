// The screen toolkit: buttons as a press/release table, toggles, the main
// menu's events and child, and the options screen's copies.
#include <gtest/gtest.h>

#include <vector>

#include "MainMenuScreen.h"
#include "OptionsScreen.h"
#include "Settings.h"
#include "UIButton.h"
#include "UIToggleButton.h"

namespace {

// Keeps the ids in click order with repeats, so one comparison checks which buttons fired, how
// often and in what order.
struct Recorder : IButtonEventHandler {
    std::vector<int> clicks;
    void OnButtonClick(int id) override { clicks.push_back(id); }
};

SDL_Event mouse(Uint8 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union whose members begin with the type, so this writes the same byte as the
    // line above.
    e.button.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    // The event's coordinates are unsigned 16-bit: a negative argument would wrap, -1 becoming
    // 65535.
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(y);
    return e;
}

// A click at window coordinates (SDL's, y down).
void click(UIScreen& screen, int x, int y)
{
    // Both halves are needed, because a button fires on the release and only if the press began on
    // it.
    screen.HandleEvent(mouse(SDL_MOUSEBUTTONDOWN, x, y));
    screen.HandleEvent(mouse(SDL_MOUSEBUTTONUP, x, y));
}

// The settings are global, so they are put back to their defaults before and after each test;
// otherwise values committed by one test would reach the next. Events the menu sends are collected
// in posted instead of going to SDL's queue.
class Screens : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings() = Settings();
        uiViewport() = Viewport{};
    }
    void TearDown() override { settings() = Settings(); }

    // The menu at the window's centre, with its events recorded.
    std::unique_ptr<MainMenuScreen> menu()
    {
        // The callback holds a pointer to the fixture, so a menu must not outlive its test. The
        // tests keep it in a local, which is destroyed first.
        return std::make_unique<MainMenuScreen>(220, 115, [this](SDL_Event& e) { posted.push_back(e); });
    }
    std::vector<SDL_Event> posted;
};

// Options buttons in window coordinates (the options screen sits at (120, 40)).
constexpr int kWireframe[2] = {320, 90};
constexpr int kClose[2] = {320, 390};
// Button 16 stands at (200, 250) within the screen with y up, so in a 480 high window its left
// edge is 120 + 200 = 320 and its lower edge 480 - (40 + 250) = 190. Moving the screen or a button
// means working these points out again.
constexpr int kSpeedPlus[2] = {330, 180};  // x 320..340, y 170..190
constexpr int kSpeedMinus[2] = {290, 180}; // x 280..300
constexpr int kRedPlus[2] = {330, 210};
constexpr int kRedMinus[2] = {290, 210};
constexpr int kXPlus[2] = {330, 300};

} // namespace

TEST(UIButton, PressAndReleaseTable)
{
    // Coordinates go straight to the button here, with no screen offset or flip. The bounds are
    // exclusive: x = 10 and y = 20 + 30 = 50 lie on the edges and count as outside.
    struct Case { const char* what; int downX, downY, upX, upY; bool handler, clicked; };
    // The button covers 10 < x < 110 and 20 < y < 50.
    const Case cases[] = {
        {"inside, inside", 50, 30, 60, 40, true, true},
        {"inside, released outside", 50, 30, 200, 40, true, false},
        {"outside, released inside", 5, 30, 50, 30, true, false},
        {"on the left edge", 10, 30, 10, 30, true, false},
        {"on the top edge", 50, 50, 50, 50, true, false},
        {"just inside the corner", 11, 21, 109, 49, true, true},
        {"no handler", 50, 30, 50, 30, false, false},
    };
    for (const Case& c : cases) {
        Recorder rec;
        UIButton b(10, 20, 100, 30, 7, "Go");
        if (c.handler)
            b.handler = &rec;
        const bool inside = b.OnMouseDown(c.downX, c.downY);
        // The return value and the pressed flag must agree, whether or not a handler is set.
        EXPECT_EQ(inside, b.pressed) << c.what;
        b.OnMouseUp(c.upX, c.upY);
        EXPECT_EQ(c.clicked ? std::vector<int>{7} : std::vector<int>{}, rec.clicks) << c.what;
        // A release clears the flag wherever it happens; if it stayed set, a later release inside
        // would count as a click without its own press.
        EXPECT_FALSE(b.pressed) << c.what;
    }
}

TEST(UIToggleButton, EachClickFlipsAndRecolours)
{
    Recorder rec;
    UIToggleButton t(0, 0, 100, 20, 3, "Wireframe");
    t.handler = &rec;
    t.SetColour(0.2f, 0.3f, 0.4f);
    // SetColour also stores the colour as the off colour, which is where the second click gets 0.2
    // back from.
    EXPECT_FLOAT_EQ(0.3f, t.offColour[1]);
    t.OnMouseDown(50, 10);
    t.OnMouseUp(50, 10);
    EXPECT_TRUE(t.toggled);
    EXPECT_FLOAT_EQ(0.0f, t.colour[0]); // on colour
    t.OnMouseDown(50, 10);
    t.OnMouseUp(500, 10); // released outside: no change
    EXPECT_TRUE(t.toggled);
    EXPECT_FALSE(t.pressed);
    t.OnMouseDown(50, 10);
    t.OnMouseUp(50, 10);
    EXPECT_FALSE(t.toggled);
    EXPECT_FLOAT_EQ(0.2f, t.colour[0]); // off colour again
    // Three presses but two ids: the one released outside reports nothing.
    EXPECT_EQ((std::vector<int>{3, 3}), rec.clicks);
}

TEST_F(Screens, MenuButtonsSendTheirEvents)
{
    auto m = menu();
    // The menu's rows lie 35 apart: 240, 275 for Options, 310 and 345.
    click(*m, 320, 240); // Resume
    click(*m, 320, 310); // Restart
    click(*m, 320, 345); // Quit
    click(*m, 320, 400); // below the menu: nothing
    // Fatal on a mismatch, because the lines below index three events.
    ASSERT_EQ(3u, posted.size());
    EXPECT_EQ(SDL_USEREVENT, posted[0].type);
    EXPECT_EQ(kResumeCode, posted[0].user.code);
    EXPECT_EQ(SDL_USEREVENT, posted[1].type);
    EXPECT_EQ(kRestartCode, posted[1].user.code);
    EXPECT_EQ(SDL_QUIT, posted[2].type);
}

TEST_F(Screens, OptionsOpenAsAChildThatTakesTheEvents)
{
    auto m = menu();
    click(*m, 320, 275); // Options
    ASSERT_NE(nullptr, m->child());
    EXPECT_EQ(120, m->child()->x);
    EXPECT_EQ(40, m->child()->y);
    click(*m, 320, 240); // where Resume is: now inside the options screen
    EXPECT_TRUE(posted.empty());
    click(*m, kClose[0], kClose[1]);
    // The screen only asks to be closed, so it is not destroyed while it is still handling the
    // click.
    EXPECT_NE(nullptr, m->child()); // deleted at the next update
    m->Update(16.0f);
    EXPECT_EQ(nullptr, m->child());
    // The same point reaches Resume again, and the count of one shows the earlier click there sent
    // nothing.
    click(*m, 320, 240);
    EXPECT_EQ(1u, posted.size());
}

TEST_F(Screens, CloseCommitsTheCopies)
{
    auto m = menu();
    click(*m, 320, 275);
    // This reference lasts until an Update after Close deletes the child; the test calls no
    // Update, so it may be used throughout.
    OptionsScreen& o = *m->child();
    EXPECT_TRUE(o.buttonById(1)->pressed == false);
    // The cast is unchecked and relies on id 1 being a toggle button.
    EXPECT_TRUE(static_cast<UIToggleButton*>(o.buttonById(1))->toggled); // interpolation starts on
    click(*m, kWireframe[0], kWireframe[1]);
    for (int i = 0; i < 3; ++i)
        click(*m, kSpeedMinus[0], kSpeedMinus[1]); // the speed row's "-" raises it
    click(*m, kXPlus[0], kXPlus[1]);
    // The clicks so far changed only the screen's own copies, which Close writes to the settings.
    EXPECT_FALSE(settings().wireframe); // nothing committed yet
    click(*m, kClose[0], kClose[1]);
    EXPECT_TRUE(settings().wireframe);
    // The speed starts at 2 and each of the three clicks adds 1.
    EXPECT_FLOAT_EQ(5.0f, settings().gameSpeed);
    EXPECT_FLOAT_EQ(0.5f, settings().lightPosition.x);
    EXPECT_TRUE(settings().interpolation);
    EXPECT_TRUE(settings().textures);
}

TEST_F(Screens, LeavingTheMenuOtherwiseDiscardsTheCopies)
{
    auto m = menu();
    click(*m, 320, 275);
    click(*m, kWireframe[0], kWireframe[1]);
    click(*m, kRedPlus[0], kRedPlus[1]); // the light colour changes at once
    m.reset();                           // Esc deletes the menu with its child
    EXPECT_FALSE(settings().wireframe);
    EXPECT_FLOAT_EQ(2.0f, settings().gameSpeed);
    // Red is written straight to the settings, so its single step of 1, from 153 to 154, survives
    // although Close was never clicked.
    EXPECT_EQ(154, settings().lightColour[0]);
}

TEST_F(Screens, GameSpeedNeverGoesBelowASmallPositiveValue)
{
    auto m = menu();
    click(*m, 320, 275);
    for (int i = 0; i < 5; ++i)
        click(*m, kSpeedPlus[0], kSpeedPlus[1]); // the speed row's "+" lowers it
    // Starting from 2, the copy reaches 0 after two clicks and the other three leave it there
    // instead of going to -3. Close then stores the minimum in place of 0.
    EXPECT_EQ(0, m->child()->speed);
    click(*m, kClose[0], kClose[1]);
    EXPECT_FLOAT_EQ(kMinimumGameSpeed, settings().gameSpeed);
}

TEST_F(Screens, LightColourStepsAreNotClamped)
{
    settings().lightColour[0] = 0;
    auto m = menu();
    click(*m, 320, 275);
    click(*m, kRedMinus[0], kRedMinus[1]);
    EXPECT_EQ(-1, settings().lightColour[0]);
    // Changed while the screen is open: the next click must step this value, which shows that the
    // colour is not copied when the screen opens.
    settings().lightColour[0] = 255;
    click(*m, kRedPlus[0], kRedPlus[1]);
    // 256 and the -1 above are kept as they are, so the field has to be signed and wider than a
    // byte.
    EXPECT_EQ(256, settings().lightColour[0]);
}

TEST_F(Screens, OptionsHoldEighteenButtonsWithTheirIds)
{
    auto m = menu();
    click(*m, 320, 275);
    const OptionsScreen& o = *m->child();
    ASSERT_EQ(18u, o.buttons().size());
    // Finding 18 different ids among exactly 18 buttons leaves no room for a duplicate or an extra
    // one.
    for (int id = 0; id <= 17; ++id)
        EXPECT_NE(nullptr, o.buttonById(id)) << id;
    EXPECT_EQ(200, o.buttonById(16)->x); // "+" of Speed
    EXPECT_EQ(160, o.buttonById(17)->x); // "-" of Speed
    EXPECT_EQ(250, o.buttonById(16)->y);
    EXPECT_EQ(70, o.buttonById(13)->y);
    EXPECT_EQ(40, o.buttonById(15)->y);
    EXPECT_FLOAT_EQ(10.0f, o.buttonById(15)->font.height());
}
