// The overlay's text pictures and its fonts: what a line becomes before it
// is uploaded, the lines that give no picture, and the choice of the font
// file, with a damaged copy beside the program giving way to the system's.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AssetPath.h"
#include "Pages.h"
#include "TextPicture.h"

namespace {

const std::string kRun = OSTREL_RUN_DIR;
const SDL_Color kRed = {255, 0, 0, 0};

class Text : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << SDL_GetError(); }
    void TearDown() override { TTF_Quit(); }
};

// A folder with a file of the given bytes named arial.ttf; removed at the end.
struct FontFolder {
    std::string folder;
    explicit FontFolder(const std::vector<char>& bytes) {
        char tmpl[] = "/tmp/ostrel-font-XXXXXX";
        if (mkdtemp(tmpl) == nullptr)
            return;
        folder = std::string(tmpl) + "/";
        std::ofstream(folder + "arial.ttf", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~FontFolder() {
        std::remove((folder + "arial.ttf").c_str());
        rmdir(folder.c_str());
    }
};

std::vector<char> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(Text, ALineOnASquareOfPowerOfTwoSides) {
    FontHandle font(TTF_OpenFont((kRun + "arial.ttf").c_str(), 20));
    ASSERT_TRUE(font) << SDL_GetError();
    int w = 0, h = 0;
    ASSERT_EQ(TTF_SizeText(font.get(), "Combustible: 10000", &w, &h), 0);
    TextPicture p = renderTextPicture(font.get(), "Combustible: 10000", kRed);
    ASSERT_TRUE(p.square);
    EXPECT_EQ(p.textWidth, w);
    EXPECT_EQ(p.textHeight, h);
    EXPECT_EQ(p.square->w, textureSide(w));
    EXPECT_EQ(p.square->h, textureSide(h));
    EXPECT_EQ(p.square->format->BytesPerPixel, 4);
    EXPECT_TRUE(hasInk(*p.square));
    // The line lies in the square's top-left corner: its right part is clear.
    SDL_Surface& s = *p.square;
    ASSERT_GT(s.w, w);
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + (h / 2) * s.pitch);
    for (int x = w; x < s.w; ++x)
        EXPECT_EQ(row[x] & 0x00ffffffu, 0u) << x;
}

// What draws nothing and measures 0 x 0: the overlay leaves the box at that
// size and goes on with the next line.
TEST_F(Text, LinesThatGiveNoPicture) {
    FontHandle font(TTF_OpenFont((kRun + "arial.ttf").c_str(), 20));
    ASSERT_TRUE(font);
    const std::vector<char> good = fileBytes(kRun + "arial.ttf");
    ASSERT_GT(good.size(), 100000u);
    FontFolder damaged(std::vector<char>(good.begin(), good.begin() + 100000));
    FontHandle glyphless(TTF_OpenFont((damaged.folder + "arial.ttf").c_str(), 20));
    struct Case {
        const char* what;
        TTF_Font* font;
        std::string text;
    } cases[] = {
        {"no font", nullptr, "New Game"},
        {"an empty line", font.get(), ""},
    };
    for (const Case& c : cases) {
        TextPicture p = renderTextPicture(c.font, c.text, kRed);
        EXPECT_FALSE(p.square) << c.what;
        EXPECT_EQ(p.textWidth, 0) << c.what;
        EXPECT_EQ(p.textHeight, 0) << c.what;
    }
    // A font cut short opens and renders its lines without any ink.
    if (glyphless) {
        TextPicture p = renderTextPicture(glyphless.get(), "New Game", kRed);
        EXPECT_TRUE(!p.square || !hasInk(*p.square));
    }
}

TEST_F(Text, FontChoice) {
    const std::vector<char> good = fileBytes(kRun + "arial.ttf");
    ASSERT_GT(good.size(), 100000u);
    const std::string system = overlayFontCandidates("/nonexistent/").back();
    struct Case {
        const char* what;
        std::vector<char> local; // empty: no arial.ttf beside the program
        bool localWins;
        const char* complaint;   // printed once, or ""
    } cases[] = {
        {"a good copy beside the program", good, true, ""},
        {"a copy cut short that draws nothing", std::vector<char>(good.begin(), good.begin() + 100000), false,
         "the font draws no text"},
        {"a file that is no font", {'x'}, false, "Couldn't load font file"},
    };
    for (const Case& c : cases) {
        FontFolder f(c.local);
        ASSERT_FALSE(f.folder.empty());
        testing::internal::CaptureStdout();
        OverlayFonts fonts(overlayFontCandidates(f.folder));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(fonts.path(), c.localWins ? f.folder + "arial.ttf" : system) << c.what;
        EXPECT_NE(fonts.font(20), nullptr) << c.what;
        EXPECT_NE(fonts.font(40), nullptr) << c.what;
        if (*c.complaint) {
            EXPECT_EQ(out, "Error loading font: " + f.folder + "arial.ttf: " + c.complaint + "\n") << c.what;
        } else {
            EXPECT_EQ(out, "") << c.what;
        }
    }
}

// No font at all: one line, with its line end, and the pages draw no text.
TEST_F(Text, NoFontIsSaidOnce) {
    testing::internal::CaptureStdout();
    OverlayFonts fonts({"/nonexistent/arial.ttf"});
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Error loading font: /nonexistent/arial.ttf: Couldn't open /nonexistent/arial.ttf\n");
    EXPECT_EQ(fonts.font(20), nullptr);
    EXPECT_EQ(fonts.font(40), nullptr);
    EXPECT_EQ(fonts.path(), "");
}

} // namespace
