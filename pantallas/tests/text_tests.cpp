// Text for the glyph font: formatting of any length, lines, glyph codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GlyphFont.h"
#include "ModelDrawing.h"
#include "fixtures.h"

namespace {
// Lets the tests pass plain arguments to formatText, which takes a va_list. The result is held in
// a local because va_end must run before the function returns.
std::string format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string s = formatText(fmt, args);
    va_end(args);
    return s;
}
} // namespace

TEST(Text, FormatsWithoutALengthLimit)
{
    EXPECT_EQ("Score: 42", format("Score: %i", 42));
    EXPECT_EQ("", formatText(nullptr, nullptr));
    // Long enough to show a cut if the formatting went through a small fixed buffer.
    const std::string longText(1000, 'x');
    EXPECT_EQ(longText, format("%s", longText.c_str()));
}

TEST(Text, SplitsAtNewlines)
{
    // There is one line more than there are newlines: two newlines alone give three empty lines,
    // and an empty text still gives one.
    struct Case { const char* text; std::vector<std::string> lines; };
    const Case cases[] = {
        {"one", {"one"}},
        {"one\ntwo", {"one", "two"}},
        {"end\n", {"end", ""}},
        {"", {""}},
        {"\n\n", {"", "", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lines, splitLines(c.text)) << c.text;
}

TEST(Text, OnlyCodesBelow128HaveGlyphs)
{
    // The two middle bytes are one UTF-8 letter, and each is dropped by itself, so five bytes give
    // three codes. They are appended as separate chars because a hex escape written before the "b"
    // would take it in as another digit.
    const std::string line = std::string("A") + static_cast<char>(0xC3) + static_cast<char>(0xB1) + "b~";
    const std::vector<unsigned char> codes = glyphCodes(line);
    EXPECT_EQ((std::vector<unsigned char>{'A', 'b', '~'}), codes);
}

TEST(Text, TheFontFileUsesForwardSlashes)
{
    EXPECT_EQ("fuentes/OCR-A.TTF", GlyphFont::fontFile());
}

TEST(BreakUp, StrideGrowsWithEachCrashAndNeverReachesZero)
{
    struct Case { int counter, stride; };
    // Up to 39 the rows follow (counter - 1) % 10 + 1: 10 gives 10, 11 starts again at 1 and 39
    // gives 9. The rows for 40 and 55 expect 0.
    const Case cases[] = {{2, 2}, {3, 3}, {9, 9}, {10, 10}, {11, 1}, {20, 10}, {30, 10}, {39, 9}, {40, 0}, {55, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.stride, breakUpStride(c.counter)) << c.counter;
}

// A font file cut short still opens and loads every glyph, each one empty:
// it is refused like a missing one instead of drawing no text.
TEST(GlyphFontFile, ADamagedFontFileIsAnError)
{
    fixtures::ScratchDir dir("damagedfont");
    // The folder has to exist first, since an ofstream creates a file but not its directory.
    std::filesystem::create_directories(dir.path() / "fuentes");
    {
        // The streams live in their own block so that the copy is flushed and closed before the
        // font code opens it.
        std::ifstream in("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", std::ios::binary);
        ASSERT_TRUE(in) << "the test takes its font from fonts-liberation";
        std::vector<char> head(20000); // the tables, not the outlines
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream out(dir.file("fuentes/OCR-A.TTF"), std::ios::binary);
        // gcount is what was really read, so a source shorter than 20000 bytes would not add zero
        // bytes to the copy.
        out.write(head.data(), in.gcount());
    }
    // The font's path is relative, so the working directory must be the scratch one by the time
    // listBase opens the file.
    fixtures::WorkingDir here(dir.path());
    // Constructed outside the try: making the font must not throw even with a bad file, as the
    // error belongs to listBase.
    GlyphFont font(16.0f);
    try {
        font.listBase();
        FAIL() << "built empty glyphs from a damaged font file";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("FT_New_Face failed (there is probably a problem with your font file)", e.what());
    }
}

TEST(GlyphFontFile, AMissingFontFileIsAnErrorBeforeAnyGlyphIsMade)
{
    fixtures::ScratchDir dir("nofont");
    fixtures::WorkingDir here(dir.path());
    GlyphFont font(16.0f);
    try {
        font.listBase();
        FAIL() << "built glyphs without a font file";
    } catch (const std::runtime_error& e) {
        // The same message as for a damaged file, so the text alone does not tell the two cases
        // apart.
        EXPECT_STREQ("FT_New_Face failed (there is probably a problem with your font file)", e.what());
    }
}
