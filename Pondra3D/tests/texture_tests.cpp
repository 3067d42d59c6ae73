// The heightmap and texture cache: sampling, scaling, caching and what it
// does with files that are missing, broken or of the wrong kind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include <FreeImage.h>

#include "PictureFile.h"
#include "TextureManager.h"

namespace fs = std::filesystem;

namespace {

class CacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This has to come before any picture is written, since the helper below uses FreeImage
        // directly.
        manager = TextureManager::GetInstance(); // also starts FreeImage
        // The manager and its cache outlive a single test. Process id and test name keep the paths
        // apart, so a picture of the same file name in another test cannot be answered from the
        // cache.
        dir = fs::temp_directory_path() / ("pondra3d_cache_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes an image whose pixel (x, y), y from the bottom row, is given by `grey`.
    template <typename F>
    std::string WriteImage(const std::string& name, int w, int h, int bpp, FREE_IMAGE_FORMAT format, F grey)
    {
        FIBITMAP* dib = FreeImage_Allocate(w, h, bpp);
        // An 8-bit picture stores palette indices, not colours. With a palette where entry i is
        // grey i, the index written below is also the brightness read back.
        if (bpp == 8) {
            RGBQUAD* palette = FreeImage_GetPalette(dib);
            for (int i = 0; i < 256; ++i)
                palette[i].rgbRed = palette[i].rgbGreen = palette[i].rgbBlue = static_cast<BYTE>(i);
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The value is cut to a byte below, so the callbacks must return 0 to 255.
                const int g = grey(x, y);
                if (bpp == 8) {
                    BYTE index = static_cast<BYTE>(g);
                    FreeImage_SetPixelIndex(dib, x, y, &index);
                } else {
                    RGBQUAD c{};
                    c.rgbRed = c.rgbGreen = c.rgbBlue = static_cast<BYTE>(g);
                    FreeImage_SetPixelColor(dib, x, y, &c);
                }
            }
        const std::string path = (dir / name).string();
        // The fatal ASSERT form cannot be used in a function that returns a value, so a failed
        // save is recorded and the test goes on.
        EXPECT_TRUE(FreeImage_Save(format, dib, path.c_str(), 0));
        FreeImage_Unload(dib);
        return path;
    }

    TextureManager* manager = nullptr;
    fs::path dir;
};

TEST_F(CacheTest, SamplesEveryThirdPixelFromTheBottomLeftAndScales)
{
    // 256 / 81 = 3: sample (i, j) reads pixel (3i, 3j).
    const std::string path = WriteImage("steps.png", 256, 256, 24, FIF_PNG,
                                        [](int x, int y) { return (x % 3 == 0 && y % 3 == 0) ? (x / 3 + y / 3) % 200 : 255; });
    // Pixels off the three-pixel raster are 255, so a sample taken one pixel aside would give
    // 38.25. The three colour channels are added before scaling: cell (5, 2) has grey 7, hence 7 *
    // 3 * 0.05 = 1.05.
    const HeightGrid& grid = manager->LoadHeightmap(path, 82, 82, 0.05f);
    ASSERT_EQ(grid.size(), 82u);
    ASSERT_EQ(grid[0].size(), 82u);
    EXPECT_FLOAT_EQ(grid[0][0], 0.0f);
    EXPECT_FLOAT_EQ(grid[5][2], 7 * 3 * 0.05f);
    EXPECT_FLOAT_EQ(grid[81][81], 162 * 3 * 0.05f); // pixel (243, 243)
}

TEST_F(CacheTest, WhiteIsThirtyEightQuarterAndGreyBmpAndJpegImagesAreRead)
{
    // One flat colour survives JPEG's lossy coding, so the three formats can share one exact
    // result: 255 * 3 * 0.05 = 38.25. The 8-bit PNG also takes the palette path.
    for (auto [name, format, bpp] : {std::make_tuple("white.png", FIF_PNG, 8), std::make_tuple("white.bmp", FIF_BMP, 24),
                                     std::make_tuple("white.jpg", FIF_JPEG, 24)}) {
        const std::string path = WriteImage(name, 256, 256, bpp, format, [](int, int) { return 255; });
        const HeightGrid& grid = manager->LoadHeightmap(path, 82, 82, 0.05f);
        EXPECT_FLOAT_EQ(grid[40][40], 38.25f) << name;
        EXPECT_FLOAT_EQ(grid[81][0], 38.25f) << name;
    }
}

TEST_F(CacheTest, SecondRequestComesFromTheCacheWithoutReading)
{
    const std::string path = WriteImage("cached.png", 256, 256, 24, FIF_PNG, [](int, int) { return 100; });
    // The counter runs on across tests in the same process, so only its increase means anything.
    const int before = manager->HeightmapReads();
    const HeightGrid& first = manager->LoadHeightmap(path, 82, 82, 0.05f);
    // With the file gone, a second read could only give zeros. The same address, a single counted
    // read and the height 100 * 3 * 0.05 = 15 together show that the first grid was kept.
    fs::remove(path);
    const HeightGrid& second = manager->LoadHeightmap(path, 82, 82, 0.05f);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(manager->HeightmapReads(), before + 1);
    EXPECT_FLOAT_EQ(second[3][3], 15.0f);
}

TEST_F(CacheTest, ImageSizesThatWouldSampleOutsideAreClamped)
{
    // 243 / 81 = 3 reaches pixel 243 of a 243-pixel image; 40 / 81 = 0.
    for (int size : {243, 162, 40, 1}) {
        // The last row and column are 200 and the rest 10, so reaching the far edge gives 30 and
        // the near corner 1.5. For 243 the step of 3 leads to pixel 243, one past the last, and
        // must fall back to 242. For 40 a step of 0 would stay on pixel 0 and give 1.5.
        const std::string path = WriteImage("size" + std::to_string(size) + ".png", size, size, 24, FIF_PNG,
                                            [size](int x, int y) { return (x == size - 1 || y == size - 1) ? 200 : 10; });
        const HeightGrid& grid = manager->LoadHeightmap(path, 82, 82, 0.05f);
        EXPECT_FLOAT_EQ(grid[81][81], 30.0f) << size;
        // In a one-pixel picture the first pixel is also the last, so its corner is 30 and not
        // 1.5.
        if (size > 1) {
            EXPECT_FLOAT_EQ(grid[0][0], 1.5f) << size;
        }
    }
}

// Bytes of a file: a PNG's signature and IHDR chunk (no pixels after it).
std::string PngHeader(std::uint32_t w, std::uint32_t h)
{
    // The length is passed explicitly because the text holds zero bytes, at which a plain C string
    // would end.
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores numbers with the high byte first: 9000 becomes 00 00 23 28.
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            b += static_cast<char>((v >> shift) & 0xFF);
    b += std::string("\x08\x02\0\0\0\0\0\0\0", 9); // depth, colour type, ..., checksum
    return b;
}

// A BMP's two headers for a 24-bit picture of w x h (no pixels after them).
std::string BmpHeader(std::int32_t w, std::int32_t h)
{
    std::string b = "BM";
    // BMP stores numbers with the low byte first, so 30000 in four bytes is 30 75 00 00. Only the
    // lowest n bytes of v are written.
    auto put = [&b](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(54, 4); // file size (not trusted by anyone)
    put(0, 4);
    // The pixels begin after a 14-byte file header and a 40-byte picture header.
    put(54, 4); // pixel offset
    put(40, 4);
    put(static_cast<std::uint32_t>(w), 4);
    put(static_cast<std::uint32_t>(h), 4);
    put(1, 2);
    put(24, 2);
    // Six zero fields of four bytes complete the picture header: 16 bytes so far plus 24 make 40.
    for (int i = 0; i < 6; ++i)
        put(0, 4);
    return b;
}

// Files that are missing, broken, of the wrong kind or too big: the
// heightmap is all zeros after one line saying why, the texture is 0 (and
// says why only when the file is a PNG or cannot be read whole).
TEST_F(CacheTest, FilesThatCannotBeReadGiveZerosAndSayWhy)
{
    const std::string good = WriteImage("good.png", 256, 256, 24, FIF_PNG, [](int x, int) { return x; });
    std::ifstream in(good, std::ios::binary);
    // Stream buffer iterators copy the bytes unchanged, where formatted reading would skip
    // whitespace. The extra parentheses keep this from being parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto write = [&](const std::string& name, const std::string& content) {
        const std::string path = (dir / name).string();
        // The stream is a temporary that closes at the end of this statement, so the content is on
        // disk before the path is used.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    };
    const std::string tiff = WriteImage("picture.tif", 16, 16, 24, FIF_TIFF, [](int x, int) { return x; });
    const std::string tooLarge = (dir / "large.png").string();
    {
        std::ofstream out(tooLarge, std::ios::binary);
        out << bytes;
        // Writing one byte at the limit's offset makes the file one byte longer than allowed,
        // without writing the gap. It begins with a whole, valid PNG, so only its size can be the
        // reason for the refusal.
        out.seekp(static_cast<std::streamoff>(picture::kMaxFileBytes));
        out.put('\0');
    }
    const std::string sizes = "; at most 4096 a side and 4194304 pixels";
    // The two huge pictures carry no pixels, so their message can only come from the size in the
    // header. The endless PNG announces a chunk far longer than the file. The cut BMP has 32 of
    // its 64 rows, each 64 * 3 = 192 bytes.
    const struct {
        std::string path;
        std::string heightmap; // the reason the heightmap gives
        std::string texture;   // the texture's, or "" for none
    } cases[] = {
        {(dir / "missing.png").string(), "dib is null", ""},
        {dir.string(), "dib is null", ""}, // a folder
        {write("truncated.png", bytes.substr(0, 60)), "the picture is cut short", "the picture is cut short"},
        {write("endless.png", PngHeader(64, 64) + std::string("\x7f\xff\xff\xf0IDAT", 8)), "the picture is cut short",
         "the picture is cut short"},
        {write("huge.png", PngHeader(9000, 9000)), "a picture of 9000 x 9000 pixels" + sizes,
         "a picture of 9000 x 9000 pixels" + sizes},
        {write("huge.bmp", BmpHeader(30000, 30000)), "a picture of 30000 x 30000 pixels" + sizes, ""},
        {write("cut.bmp", BmpHeader(64, 64) + std::string(32 * 192, '\x20')), "the picture is cut short", ""},
        {write("garbage.png", std::string(5000, '\x7f')), "not a PNG picture", ""},
        {write("empty.png", ""), "not a PNG picture", ""},
        {tiff, "not a PNG, BMP or JPEG picture", ""},
        {tooLarge, "the file is larger than 16777216 bytes", "the file is larger than 16777216 bytes"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        const HeightGrid& grid = manager->LoadHeightmap(c.path, 82, 82, 0.05f);
        // The whole output is compared, so a second line or a message from the library would fail
        // the case as well.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Failed to load image " + c.path + ": " + c.heightmap + ".\n");
        ASSERT_EQ(grid.size(), 82u);
        for (const auto& column : grid)
            for (float h : column)
                ASSERT_EQ(h, 0.0f) << c.path;

        // A size of -1 cannot come from a picture, so finding it unchanged shows that a failed
        // load leaves the caller's width alone.
        int w = -1, h = -1;
        testing::internal::CaptureStdout();
        EXPECT_EQ(manager->LoadTexture(c.path, w, h), 0u) << c.path;
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  c.texture.empty() ? "" : "Failed to load image " + c.path + ": " + c.texture + ".\n");
        EXPECT_EQ(w, -1);
    }
}

TEST_F(CacheTest, TexturesAreOnlyMadeFromPng)
{
    const std::string jpeg = WriteImage("picture.jpg", 64, 64, 24, FIF_JPEG, [](int x, int) { return x; });
    int w = -1, h = -1;
    testing::internal::CaptureStdout();
    // A readable JPEG is turned down without a message, unlike a damaged PNG, and both sizes stay
    // as they were.
    EXPECT_EQ(manager->LoadTexture(jpeg, w, h), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, -1);
    EXPECT_EQ(manager->LoadTexture((dir / "none.png").string(), w, h), 0u);

    // A grey PNG is read (its size is reported) but makes no texture.
    const std::string grey = WriteImage("grey.png", 32, 16, 8, FIF_PNG, [](int x, int) { return x * 8; });
    // A result of 0 does not mean the sizes were left alone: here they are filled in although no
    // texture is made.
    EXPECT_EQ(manager->LoadTexture(grey, w, h), 0u);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 16);
}

} // namespace

namespace {

TEST(TextureUpload, RowsAreTakenAtTheirPitchAndRedAndBlueSwapped)
{
    // A 3 x 2 image of 24-bit pixels stored in rows of 12 bytes (9 + padding).
    std::vector<unsigned char> stored(24, 0xEE);
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 3; ++x) {
            // Rows start 12 bytes apart, not 9, so the second begins at byte 12. The filler 0xEE
            // in the padding would appear in the result if the pitch were ignored.
            unsigned char* p = &stored[static_cast<size_t>(row) * 12 + static_cast<size_t>(x) * 3];
            // Each pixel gets its own red value, 0 to 2 in the first row and 10 to 12 in the
            // second, so a swapped row or column shows. FreeImage's index constants are used
            // because its channel order depends on the platform.
            p[FI_RGBA_RED] = static_cast<unsigned char>(10 * row + x);
            p[FI_RGBA_GREEN] = 100;
            p[FI_RGBA_BLUE] = 200;
        }
    // The padding is dropped: 2 rows of 3 pixels at 3 bytes make 18 bytes.
    const std::vector<unsigned char> packed = TextureManager::PackPixels(stored.data(), 12, 2, 3, 3);
    ASSERT_EQ(packed.size(), 18u);
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 3; ++x) {
            const unsigned char* p = &packed[static_cast<size_t>(row * 3 + x) * 3];
            // The packed order is fixed as red, green, blue, whatever order the stored pixels had.
            EXPECT_EQ(p[0], 10 * row + x);
            EXPECT_EQ(p[1], 100);
            EXPECT_EQ(p[2], 200);
        }
}

} // namespace
