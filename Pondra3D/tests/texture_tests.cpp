// The heightmap and texture cache: sampling, scaling, caching and what it
// does with files that are missing, broken or of the wrong kind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <FreeImage.h>

#include "TextureManager.h"

namespace fs = std::filesystem;

namespace {

class CacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager = TextureManager::GetInstance(); // also starts FreeImage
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
        if (bpp == 8) {
            RGBQUAD* palette = FreeImage_GetPalette(dib);
            for (int i = 0; i < 256; ++i)
                palette[i].rgbRed = palette[i].rgbGreen = palette[i].rgbBlue = static_cast<BYTE>(i);
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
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
    const HeightGrid& grid = manager->LoadHeightmap(path, 82, 82, 0.05f);
    ASSERT_EQ(grid.size(), 82u);
    ASSERT_EQ(grid[0].size(), 82u);
    EXPECT_FLOAT_EQ(grid[0][0], 0.0f);
    EXPECT_FLOAT_EQ(grid[5][2], 7 * 3 * 0.05f);
    EXPECT_FLOAT_EQ(grid[81][81], 162 * 3 * 0.05f); // pixel (243, 243)
}

TEST_F(CacheTest, WhiteIsThirtyEightQuarterAndGreyImagesAreRead)
{
    const std::string png = WriteImage("white.png", 256, 256, 8, FIF_PNG, [](int, int) { return 255; });
    const HeightGrid& grid = manager->LoadHeightmap(png, 82, 82, 0.05f);
    EXPECT_FLOAT_EQ(grid[40][40], 38.25f);
    EXPECT_FLOAT_EQ(grid[81][0], 38.25f);
}

TEST_F(CacheTest, SecondRequestComesFromTheCacheWithoutReading)
{
    const std::string path = WriteImage("cached.png", 256, 256, 24, FIF_PNG, [](int, int) { return 100; });
    const int before = manager->HeightmapReads();
    const HeightGrid& first = manager->LoadHeightmap(path, 82, 82, 0.05f);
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
        const std::string path = WriteImage("size" + std::to_string(size) + ".png", size, size, 24, FIF_PNG,
                                            [size](int x, int y) { return (x == size - 1 || y == size - 1) ? 200 : 10; });
        const HeightGrid& grid = manager->LoadHeightmap(path, 82, 82, 0.05f);
        EXPECT_FLOAT_EQ(grid[81][81], 30.0f) << size;
        if (size > 1) {
            EXPECT_FLOAT_EQ(grid[0][0], 1.5f) << size;
        }
    }
}

TEST_F(CacheTest, MissingBrokenAndTruncatedFilesGiveZerosAndAMessage)
{
    const std::string good = WriteImage("good.png", 256, 256, 24, FIF_PNG, [](int x, int) { return x; });
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string truncated = (dir / "truncated.png").string();
    std::ofstream(truncated, std::ios::binary) << bytes.substr(0, 60);
    const std::string garbage = (dir / "garbage.png").string();
    std::ofstream(garbage, std::ios::binary) << std::string(5000, '\x7f');

    for (const std::string& path : {(dir / "missing.png").string(), truncated, garbage}) {
        testing::internal::CaptureStdout();
        const HeightGrid& grid = manager->LoadHeightmap(path, 82, 82, 0.05f);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("Failed to load image " + path + ": dib is null.\n"), std::string::npos) << out;
        ASSERT_EQ(grid.size(), 82u);
        for (const auto& column : grid)
            for (float h : column)
                ASSERT_EQ(h, 0.0f) << path;
    }
}

TEST_F(CacheTest, TexturesAreOnlyMadeFromPng)
{
    const std::string jpeg = WriteImage("picture.jpg", 64, 64, 24, FIF_JPEG, [](int x, int) { return x; });
    int w = -1, h = -1;
    testing::internal::CaptureStdout();
    EXPECT_EQ(manager->LoadTexture(jpeg, w, h), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, -1);
    EXPECT_EQ(manager->LoadTexture((dir / "none.png").string(), w, h), 0u);

    // A grey PNG is read (its size is reported) but makes no texture.
    const std::string grey = WriteImage("grey.png", 32, 16, 8, FIF_PNG, [](int x, int) { return x * 8; });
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
            unsigned char* p = &stored[static_cast<size_t>(row) * 12 + static_cast<size_t>(x) * 3];
            p[FI_RGBA_RED] = static_cast<unsigned char>(10 * row + x);
            p[FI_RGBA_GREEN] = 100;
            p[FI_RGBA_BLUE] = 200;
        }
    const std::vector<unsigned char> packed = TextureManager::PackPixels(stored.data(), 12, 2, 3, 3);
    ASSERT_EQ(packed.size(), 18u);
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 3; ++x) {
            const unsigned char* p = &packed[static_cast<size_t>(row * 3 + x) * 3];
            EXPECT_EQ(p[0], 10 * row + x);
            EXPECT_EQ(p[1], 100);
            EXPECT_EQ(p[2], 200);
        }
}

} // namespace
