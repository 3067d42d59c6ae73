/*
 * Feeds the GUI classes hand-made input and compares what they record or show. Screen is its own
 * listener: its two buttons report to the screen, so a click sent through onEvent comes back as a
 * code in its list. The HUD tests go from plain number formatting to a mission whose update writes
 * the altitude into the label. The font tests hand Font::create bad files, read the error text it
 * returns and check that no shared font is left behind.
 */
#include "Font.h"
#include "Game.h"
#include "GameScene.h"
#include "GuiButton.h"
#include "GuiLayer.h"
#include "HeightMapModel.h"
#include "LoaderGui.h"
#include "NaveGui.h"
#include "PositionComponent.h"
#include "RenderComponent.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace {

class Screen : public GuiLayer {
public:
    Screen() {
        coverWindow();
        // Whatever making the buttons prints is swallowed here, so it stays out of the test
        // output.
        testing::internal::CaptureStdout();
        addChild(GuiButton::make("Comenzar mision", 192, 280, 30, 0, this));
        addChild(GuiButton::make("Salir", 190, 225, 108, 2, this));
        testing::internal::GetCapturedStdout();
    }
    void onUser(std::uint8_t type, int code, void*, void*) override {
        EXPECT_EQ(type, SDL_USEREVENT);
        codes.push_back(code);
    }
    void onKeyDown(SDLKey, SDLMod, std::uint16_t) override { ++keys; }
    std::vector<int> codes;
    int keys = 0;
};

// SDL counts y from the top while the buttons are placed from the bottom, so in a window 480 high
// a yFromTop of 190 means 290.
SDL_Event click(int x, int yFromTop, Uint8 which = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = which;
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(yFromTop);
    return e;
}

TEST(GuiHitTest, MenuButtonsTable) {
    // The rows are worked out for a height of 480, so another height ends the test here instead of
    // failing them one by one.
    ASSERT_EQ(Game::instance().height, 480);
    struct Case {
        int x, y;
        Uint8 button;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {200, 190, SDL_BUTTON_LEFT, {0}},   // 290 from the bottom: inside 280..300
        {300, 190, SDL_BUTTON_LEFT, {0}},
        {191, 190, SDL_BUTTON_LEFT, {}},    // one pixel left of the button
        {448, 180, SDL_BUTTON_LEFT, {0}},   // top-right corner, 300 from the bottom
        {449, 180, SDL_BUTTON_LEFT, {}},
        {200, 201, SDL_BUTTON_LEFT, {}},    // 279 from the bottom
        {190, 245, SDL_BUTTON_LEFT, {2}},   // "Salir" starts at x 190
        {200, 190, SDL_BUTTON_RIGHT, {}},   // only the left button presses
        {100, 100, SDL_BUTTON_LEFT, {}},
    };
    for (const auto& c : cases) {
        // A fresh screen for each row keeps the codes of one click out of the next comparison.
        Screen screen;
        screen.onEvent(click(c.x, c.y, c.button));
        EXPECT_EQ(screen.codes, c.codes) << c.x << "," << c.y;
    }
}

TEST(GuiHitTest, OtherEventsPassOnlyWhenAskedTo) {
    Screen screen;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    screen.onEvent(key);
    EXPECT_EQ(screen.keys, 0);
    screen.passAll = true;
    screen.onEvent(key);
    EXPECT_EQ(screen.keys, 1);
    // User events always reach the element itself.
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    user.user.type = SDL_USEREVENT;
    user.user.code = 9;
    screen.onEvent(user);
    EXPECT_EQ(screen.codes, std::vector<int>{9});
}

TEST(Hud, AltitudeText) {
    // Rounded to the nearest metre: cutting off the decimals would turn 44.7 into 44, and rounding
    // down would turn -12.2 into -13.
    EXPECT_EQ(NaveGui::altitudeText(45.3f), "Altura: 45 m");
    EXPECT_EQ(NaveGui::altitudeText(44.7f), "Altura: 45 m");
    EXPECT_EQ(NaveGui::altitudeText(0.0f), "Altura: 0 m");
    EXPECT_EQ(NaveGui::altitudeText(-12.2f), "Altura: -12 m");
    NaveGui hud;
    EXPECT_EQ(hud.label->text, "0");
    hud.setAltitude(45.3f);
    EXPECT_EQ(hud.label->text, "Altura: 45 m");
}

TEST(Hud, AltitudeIsHeightAboveTheGroundTimesPointThree) {
    GameScene mission;
    Entity* terrain = mission.createEntity("Terreno");
    auto map = std::make_unique<HeightMapModel>();
    map->buildFromGrey(std::vector<std::uint8_t>(16 * 16, 255), 16, 16); // ground at 250
    terrain->create<RenderComponent>(std::move(map), 0);
    mission.terrain = terrain;
    Entity* module = mission.createEntity("Lunar Module");
    auto* p = module->create<PositionComponent>(0.0f, 260.0f, 0.0f);
    mission.module = module;
    // (260 - 250) * 0.3 = 3, while the same height off the map gives 260 * 0.3 = 78.
    EXPECT_NEAR(mission.altitude(), 3.0f, 1e-4f);
    p->x = 5000; // off the map the ground counts as 0
    EXPECT_NEAR(mission.altitude(), 78.0f, 1e-3f);
    mission.hud = std::make_unique<NaveGui>();
    p->x = 0;
    p->y = 250 + 150;
    // The module has no motion component to move it, so y stays at 400 and the label gets (400 -
    // 250) * 0.3 = 45.
    mission.update(16);
    EXPECT_EQ(mission.hud->label->text, "Altura: 45 m");
}

TEST(LoadingScreen, ProgressLabel) {
    LoaderGui gui;
    EXPECT_EQ(gui.title->text, "Loading :");
    EXPECT_EQ(gui.progress->text, "");
    gui.setProgress("Lunar module effects");
    EXPECT_EQ(gui.progress->text, "Lunar module effects");
    EXPECT_FLOAT_EQ(gui.progress->y, 50);
}

} // namespace

namespace {

TEST(FontSetUp, AMissingOrBrokenFontIsReportedNotThrown) {
    std::string error;
    EXPECT_FALSE(Font::create("no-such-font.ttf", error));
    EXPECT_EQ(error, "FT_New_Face failed (there is probably a problem with your font file)");
    {
        // The inner block closes the stream, so the bytes are on disk before the font is opened.
        std::ofstream broken("broken.ttf", std::ios::binary);
        broken << "not a font at all";
    }
    // Cleared so that the second comparison cannot pass on the text of the first failure.
    error.clear();
    EXPECT_FALSE(Font::create("broken.ttf", error));
    EXPECT_EQ(error, "FT_New_Face failed (there is probably a problem with your font file)");
    std::remove("broken.ttf");
    EXPECT_EQ(Font::instance(), nullptr);
}

// The game's font cut short: it opens and loads every glyph, each one empty,
// so it is refused as a problem with the font file instead of drawing no text.
TEST(FontSetUp, AFontFileCutShortIsReported) {
    {
        std::ifstream whole("OpenSans-SemiBold.ttf", std::ios::binary);
        ASSERT_TRUE(whole) << "the run folder's font";
        std::vector<char> head(40000);
        whole.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream cut("cut.ttf", std::ios::binary);
        // gcount is what was really read, so a font shorter than 40000 bytes is not padded with
        // zeros.
        cut.write(head.data(), whole.gcount());
    }
    std::string error;
    EXPECT_FALSE(Font::create("cut.ttf", error));
    EXPECT_EQ(error, "FT_New_Face failed (there is probably a problem with your font file)");
    std::remove("cut.ttf");
    EXPECT_EQ(Font::instance(), nullptr);
}

} // namespace
