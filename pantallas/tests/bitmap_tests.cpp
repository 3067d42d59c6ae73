// The BMP reader: what it accepts, what it refuses and with which message.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "imageloader.h"

using fixtures::BmpSpec;
using fixtures::ScratchDir;

namespace {

// One row of the table below: how to make the file, and the message expected for it.
struct Case {
    const char* name;
    std::function<std::string()> bytes; // nullptr: no file at all
    const char* refusal;                // nullptr: read
};

// Starts from the default readable picture, 4 x 3 at 24 bits with a 40-byte header, so a case
// differs from it only in what change sets.
std::string withSpec(std::function<void(BmpSpec&)> change)
{
    BmpSpec s;
    change(s);
    return fixtures::bmpBytes(s);
}

// The default file has 54 header bytes and 36 pixel bytes, 90 in all. Cut to 85, it fails the
// pixel length check; cut to 30, it passes the 18-byte check but fails the one for the full
// header.
std::string cut(std::string b, size_t keep)
{
    b.resize(keep);
    return b;
}

// The bytes are made by functions, so a file is built only when its own case runs. A new row needs
// a name that stays unique once its punctuation and spaces become underscores.
const Case kCases[] = {
    {"windows header 40", [] { return withSpec([](BmpSpec&) {}); }, nullptr},
    {"os2 header 12", [] { return withSpec([](BmpSpec& s) { s.headerSize = 12; }); }, nullptr},
    {"odd width 5", [] { return withSpec([](BmpSpec& s) { s.width = 5; }); }, nullptr},
    {"width 1", [] { return withSpec([](BmpSpec& s) { s.width = 1; s.height = 1; }); }, nullptr},
    {"missing file", nullptr, "Could not find file"},
    {"bad magic", [] { std::string b = withSpec([](BmpSpec&) {}); b[0] = 'P'; return b; }, "Not a bitmap file"},
    {"empty file", [] { return std::string(); }, "Not a bitmap file"},
    {"8 bits", [] { return withSpec([](BmpSpec& s) { s.bitsPerPixel = 8; }); }, "Image is not 24 bits per pixel"},
    {"32 bits", [] { return withSpec([](BmpSpec& s) { s.bitsPerPixel = 32; }); }, "Image is not 24 bits per pixel"},
    {"os2 with 8 bits", [] { return withSpec([](BmpSpec& s) { s.headerSize = 12; s.bitsPerPixel = 8; }); },
     "Image is not 24 bits per pixel"},
    {"compressed", [] { return withSpec([](BmpSpec& s) { s.compression = 1; }); }, "Image is compressed"},
    {"os2 v2", [] { return withSpec([](BmpSpec& s) { s.headerSize = 64; }); }, "Can't load OS/2 V2 bitmaps"},
    {"windows v4", [] { return withSpec([](BmpSpec& s) { s.headerSize = 108; }); }, "Can't load Windows V4 bitmaps"},
    {"windows v5", [] { return withSpec([](BmpSpec& s) { s.headerSize = 124; }); }, "Can't load Windows V5 bitmaps"},
    {"header 56", [] { return withSpec([](BmpSpec& s) { s.headerSize = 56; }); }, "Unknown bitmap format"},
    {"negative height", [] { return withSpec([](BmpSpec& s) { s.height = -3; }); }, "Top-down bitmaps are not supported"},
    {"zero width", [] { return withSpec([](BmpSpec& s) { s.width = 0; }); }, "Image has no pixels"},
    {"zero height", [] { return withSpec([](BmpSpec& s) { s.height = 0; }); }, "Image has no pixels"},
    {"huge size claimed", [] {
         // The sides are overwritten in the finished bytes, so the file stays at 90 bytes while
         // claiming 100000 x 100000. Setting them in the spec would build some 30 GB of pixels.
         // The side limit must refuse this before the length check sees it.
         std::string b = withSpec([](BmpSpec&) {});
         fixtures::put32(b, 18, 100000);
         fixtures::put32(b, 22, 100000);
         return b;
     }, "Image is too large"},
    {"rows cut short", [] { std::string b = withSpec([](BmpSpec&) {}); return cut(b, b.size() - 5); },
     "Image file is truncated"},
    {"header cut short", [] { return cut(withSpec([](BmpSpec&) {}), 30); }, "Image file is truncated"},
    {"only the magic", [] { return std::string("BM"); }, "Image file is truncated"},
    {"offset past the end", [] {
         // Offset 10 holds the start of the pixels; 100000 lies beyond the 90 bytes of the file.
         std::string b = withSpec([](BmpSpec&) {});
         fixtures::put32(b, 10, 100000);
         return b;
     }, "Bad pixel data offset"},
    {"offset inside the header", [] {
         // 20 is inside the file but before byte 54, where the headers end.
         std::string b = withSpec([](BmpSpec&) {});
         fixtures::put32(b, 10, 20);
         return b;
     }, "Bad pixel data offset"},
};

class BitmapReader : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(BitmapReader, ReadsOrRefusesWithItsMessage)
{
    const Case& c = GetParam();
    // The folder is emptied on construction, so the case without bytes finds no picture left by an
    // earlier one.
    ScratchDir dir("bmp");
    const std::string path = dir.file("picture.bmp");
    // A Case built with nullptr holds an empty function, which tests false, and nothing is
    // written.
    if (c.bytes)
        fixtures::writeFile(path, c.bytes());
    if (c.refusal) {
        try {
            readBitmap(path);
            // Reached only when no exception came; FAIL() also leaves the test. An exception of
            // another type is not caught here and fails the test too.
            FAIL() << "read a file it should refuse";
        } catch (const BitmapError& e) {
            EXPECT_STREQ(c.refusal, e.what());
        }
    } else {
        const Image image = readBitmap(path);
        EXPECT_GT(image.width, 0);
        // Three bytes a pixel and nothing more, so padding left in the rows would show up here.
        EXPECT_EQ(static_cast<size_t>(image.width) * image.height * 3, image.pixels.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BitmapReader, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // Test names may not contain spaces or punctuation: "windows header
                             // 40" becomes "windows_header_40".
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

// Rows are padded to four bytes: every width gives the same pixels, in
// file order, red first.
TEST(BitmapPixels, PaddedRowsGiveTheSamePixelsAtEveryWidth)
{
    ScratchDir dir("bmp-pixels");
    // These widths need 3, 0, 1, 2, 3 and 0 bytes of padding, so each possible amount is met,
    // under both header sizes.
    for (int width : {3, 4, 5, 6, 7, 8}) {
        for (int header : {40, 12}) {
            BmpSpec s;
            s.width = width;
            s.height = 3;
            s.headerSize = header;
            fixtures::writeFile(dir.file("p.bmp"), fixtures::bmpBytes(s));
            const Image image = readBitmap(dir.file("p.bmp"));
            // The sizes are asserted, not just expected, because the loops below index the pixels
            // by them.
            ASSERT_EQ(width, image.width);
            ASSERT_EQ(3, image.height);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < width; ++c) {
                    const unsigned char* p = &image.pixels[(static_cast<size_t>(r) * width + c) * 3];
                    // The three channels come from one value, so a swapped order shows. At column
                    // 2, row 1 red is 2 * 37 + 11 = 85, green 86 and blue 255.
                    const int red = s.red(c, r);
                    EXPECT_EQ(red, p[0]) << "width " << width << " at " << c << "," << r;
                    EXPECT_EQ((red + 1) & 0xFF, p[1]);
                    EXPECT_EQ((red * 3) & 0xFF, p[2]);
                }
        }
    }
}
