/*
 * Feeds small image files with known pixels to Ground, HeightMap and TextureManager and checks the
 * heights, normals, texture bytes and error messages that come out. Samples lie 10 units apart and
 * grey 0 to 255 maps to height 0 to 700, which the expected numbers are built on. Several tests
 * write the same fixture name in the working folder, so they cannot run side by side there. One
 * test also watches the process's allocations, to show that a bad header is refused before memory
 * is taken for the pixels.
 */
#include "Ground.h"
#include "HeightMap.h"
#include "TextureManager.h"

#include "fixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace {

using Grid = std::vector<std::vector<std::uint8_t>>;

std::unique_ptr<Ground> groundFrom(const Grid& grey, const char* path = "ground_fixture.bmp")
{
    fixtures::writeGreyBmp(path, grey);
    return std::make_unique<Ground>(path);
}

} // namespace

TEST(Ground, TwoByTwoIsOneQuadWithItsNormalEverywhere)
{
    // Row 0 is the bottom row of the picture and lies at z = 0, so the far pair at z = 10 has
    // height 700.
    auto ground = groundFrom({{0, 0}, {255, 255}});
    EXPECT_EQ(ground->getXExtent(), 10.0f);
    EXPECT_EQ(ground->getZExtent(), 10.0f);
    ground->computeMesh();
    const auto& n = ground->getVertexNormals();
    ASSERT_EQ(n.size(), 12u);
    // The quad rises 700 over 10 units towards +z.
    const Vector3d face = Vector3d(0, 700, 10).unitCross(Vector3d(10, 0, 0));
    for (size_t v = 0; v < 4; ++v) {
        EXPECT_FLOAT_EQ(n[v * 3 + 0], static_cast<float>(face.x));
        EXPECT_FLOAT_EQ(n[v * 3 + 1], static_cast<float>(face.y));
        EXPECT_FLOAT_EQ(n[v * 3 + 2], static_cast<float>(face.z));
    }
    EXPECT_GT(n[1], 0.0f);
    // Vertices are numbered row by row, and the indices alternate between row 0 and row 1: 0 and 2
    // share a column, then 1 and 3.
    EXPECT_EQ(ground->getIndices(), (std::vector<GLuint>{0, 2, 1, 3}));
    EXPECT_EQ(ground->getTexCoords()[3 * 2 + 0], 10.0f); // repeats ten times per side
}

TEST(Ground, GreyScalesToHeightAndQueriesTakeTheVertexBelow)
{
    auto ground = groundFrom({{0, 255, 51}, {10, 20, 30}, {40, 50, 60}});
    EXPECT_EQ(ground->heightAt(0, 0), 0.0);
    EXPECT_EQ(ground->heightAt(19.9, 0), 700.0);           // vertex (0, 1)
    // The mesh ends at x = 20, but 25 still rounds down to column 2, whose grey 51 gives 140.
    EXPECT_NEAR(ground->heightAt(25, 9.9), 51 * 700.0 / 255, 1e-4);
    EXPECT_NEAR(ground->heightAt(10, 10), 20 * 700.0 / 255, 1e-4);
    EXPECT_EQ(ground->heightAt(5, 30.0), 0.0);               // past the last row
    EXPECT_EQ(ground->heightAt(-30, -30), 0.0);
    // 1e300 fits no integer type, and converting it would be undefined, so the range has to be
    // checked before the conversion to an index.
    EXPECT_EQ(ground->heightAt(1e300, 1e300), 0.0);
}

TEST(Ground, OddWidthIsReadRowByRowAtItsPitch)
{
    // Width 5: each row is padded to 8 bytes; reading packed would shear.
    Grid grey;
    for (std::uint8_t r = 0; r < 4; ++r)
        grey.push_back({static_cast<std::uint8_t>(r * 10), static_cast<std::uint8_t>(r * 10 + 1),
                        static_cast<std::uint8_t>(r * 10 + 2), static_cast<std::uint8_t>(r * 10 + 3),
                        static_cast<std::uint8_t>(r * 10 + 4)});
    auto ground = groundFrom(grey);
    ASSERT_EQ(ground->getWidth(), 5u);
    // The grey r * 10 + c names its own place: without the pitch, (1, 0) would read a padding byte
    // instead of 10.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_NEAR(ground->heightAt(c * 10, r * 10), (r * 10 + c) * 700.0 / 255, 1e-4) << r << "," << c;
}

TEST(Ground, UnusableHeightmapsLeaveAFlatInvisibleGround)
{
    struct Case {
        const char* what;
        std::function<void(const char*)> write;
    };
    const Case cases[] = {
        {"24-bit", [](const char* p) { fixtures::writeBmpOfDepth(p, 8, 8, 24); }},
        {"4-bit", [](const char* p) { fixtures::writeBmpOfDepth(p, 8, 8, 4); }},
        {"1-bit", [](const char* p) { fixtures::writeBmpOfDepth(p, 8, 8, 1); }},
        {"one pixel wide", [](const char* p) { fixtures::writeGreyBmp(p, Grid(6, std::vector<std::uint8_t>(1, 9))); }},
        {"one pixel high", [](const char* p) { fixtures::writeGreyBmp(p, Grid(1, std::vector<std::uint8_t>(6, 9))); }},
        {"truncated", [](const char* p) { fixtures::writeFile(p, {'B', 'M', 1, 2, 3}); }},
        {"missing", [](const char* p) { std::remove(p); }},
    };
    for (const Case& c : cases) {
        c.write("bad_map.bmp");
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        Ground ground("bad_map.bmp");
        const std::string err = testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
        EXPECT_NE(err.find("Heightmap bad_map.bmp"), std::string::npos) << c.what << ": " << err;
        // A side measures (samples - 1) * 10, so a refused picture, counted as 0 samples, gives
        // -10.
        EXPECT_EQ(ground.getXExtent(), -10.0f) << c.what;
        EXPECT_EQ(ground.getZExtent(), -10.0f) << c.what;
        EXPECT_EQ(ground.heightAt(0, 0), 0.0) << c.what;
        EXPECT_EQ(ground.heightAt(500, 500), 0.0) << c.what;
        EXPECT_TRUE(ground.getVertices().empty()) << c.what;
    }
}

// The largest single allocation made while recording (the sanitizer's
// allocation hook).
extern "C" __attribute__((weak)) int __sanitizer_install_malloc_and_free_hooks(
    void (*)(const volatile void*, size_t), void (*)(const volatile void*));
std::size_t largestAllocation = 0;
// Limits the measurement to the HeightMap constructor, since the hook sees the allocations of the
// whole process.
bool recording = false;
// Runs inside the allocator for each allocation, so it must not allocate itself.
void recordAllocation(const volatile void*, size_t size)
{
    if (recording && size > largestAllocation)
        largestAllocation = size;
}
void ignoreFree(const volatile void*) {}

// A header declaring a picture too large, or of the wrong depth, is refused
// before the pixels are decoded: the file is the 54-byte header and palette
// of such a picture and nothing more.
TEST(HeightMap, RefusedFromTheHeaderBeforeDecoding)
{
    // The declaration is weak, so in a build without the sanitizer the address is null and the
    // test is skipped instead of failing to link.
    if (!__sanitizer_install_malloc_and_free_hooks)
        GTEST_SKIP() << "needs the sanitizer's allocation hook";
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(recordAllocation, ignoreFree) != 0;
    ASSERT_TRUE(installed);
    struct Case {
        const char* what;
        int width, height, bits;
        const char* problem;
    };
    const Case cases[] = {
        {"wide", 4000, 600, 8, "is larger than 2048x2048 pixels"},
        {"tall", 2, 30000, 8, "is larger than 2048x2048 pixels"},
        {"24-bit", 1500, 1500, 24, "is a 24-bit image, not 8-bit grey"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> file;
        fixtures::writeBmpOfDepth("declared.bmp", 2, 2, c.bits);
        {
            // The inner block closes the file before it is written again under the same name.
            std::ifstream in("declared.bmp", std::ios::binary);
            file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // Bytes 10 and 11 hold the pixel offset, low byte first: 54 at 24 bits, 54 + 256 * 4 =
        // 1078 at 8 bits. Two bytes are enough for both.
        const std::uint32_t pixelsAt = file[10] | (file[11] << 8);
        file.resize(pixelsAt); // the header and palette only
        for (int k = 0; k < 4; ++k) {
            // Overwrites the declared width at byte 18 and height at byte 22, low byte first: 4000
            // becomes 160, 15, 0, 0.
            file[18 + k] = static_cast<std::uint8_t>(c.width >> (8 * k));
            file[22 + k] = static_cast<std::uint8_t>(c.height >> (8 * k));
        }
        fixtures::writeFile("declared.bmp", file);
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        largestAllocation = 0;
        recording = true;
        HeightMap map("declared.bmp");
        recording = false;
        const std::string err = testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(map.getProblem(), c.problem) << c.what;
        EXPECT_EQ(map.getWidth(), 0u) << c.what;
        // Decoding would need about 2.4 MB for the wide picture and 6.75 MB for the 24-bit one,
        // well over this limit of 1 MB.
        EXPECT_LT(largestAllocation, 1u << 20) << c.what;
    }
}

TEST(HeightMap, MessageHandlerCopesWithUnknownFormatAndNoText)
{
    testing::internal::CaptureStdout();
    HeightMap::printFreeImageError(FIF_UNKNOWN, nullptr);
    HeightMap::printFreeImageError(FIF_BMP, "broken");
    // A null text prints as an empty line, and no message ends with a newline, so the two run
    // together.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "FreeImage error\n\nFormat: unknownFreeImage error\nbroken\nFormat: BMP");
}

TEST(HeightMap, PixelsOutsideThePictureAreZero)
{
    fixtures::writeGreyBmp("pixel_fixture.bmp", {{1, 2}, {3, 4}});
    HeightMap map("pixel_fixture.bmp");
    EXPECT_EQ(map.getPixel(1, 1), 4);
    EXPECT_EQ(map.getPixel(2, 0), 0);
    EXPECT_EQ(map.getPixel(0, 2), 0);
}

TEST(TextureManager, ReadsOddWidthImagesRowByRowAsRGB)
{
    // 3 x 2, 24-bit: rows of 9 bytes padded to 12, stored blue-green-red.
    std::vector<std::uint8_t> b = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0,
                                   1, 0, 24, 0, 0, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::uint8_t rows[2][12] = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 0xEE, 0xEE, 0xEE},
                                      {11, 12, 13, 14, 15, 16, 17, 18, 19, 0xEE, 0xEE, 0xEE}};
    for (const auto& row : rows)
        b.insert(b.end(), row, row + 12);
    fixtures::writeFile("odd_texture.bmp", b);
    unsigned w = 0, h = 0;
    const auto rgb = TextureManager::readRGB("odd_texture.bmp", w, h);
    EXPECT_EQ(w, 3u);
    EXPECT_EQ(h, 2u);
    // The bytes of each pixel are swapped and the padding is dropped, while the rows keep the
    // file's order, bottom row first.
    EXPECT_EQ(rgb, (std::vector<std::uint8_t>{3, 2, 1, 6, 5, 4, 9, 8, 7, 13, 12, 11, 16, 15, 14, 19, 18, 17}));

    fixtures::writeFile("broken_texture.png", {0x89, 'P', 'N', 'G', 1, 2});
    testing::internal::CaptureStdout();
    EXPECT_TRUE(TextureManager::readRGB("broken_texture.png", w, h).empty());
    EXPECT_TRUE(TextureManager::readRGB("no_such_texture.png", w, h).empty());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(w, 0u);
    GLuint name = 77;
    TextureManager::getInstance()->loadTexture("no_such_texture.png", &name);
    // A failed load leaves the caller's variable as it was.
    EXPECT_EQ(name, 77u);
}

TEST(Ground, FarthestCornerOfABlockFromTheEye)
{
    Ground::Block block;
    block.low.set(0, 10, 200);
    block.high.set(200, 50, 400);
    struct Case {
        Vector3d eye;
        double squared;
    };
    const Case cases[] = {
        {Vector3d(100, 30, 300), 100 * 100 + 20 * 20 + 100 * 100}, // inside: the corners round it
        {Vector3d(-50, 100, 300), 250 * 250 + 90 * 90 + 100 * 100}, // beside and above it
        {Vector3d(0, 10, 200), 200 * 200 + 40 * 40 + 200 * 200},    // on its lowest corner
    };
    // On each axis the farther of the two faces counts: for the second eye x gives 200 + 50 = 250,
    // y gives 100 - 10 = 90 and z gives 100.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Ground::farthestSquared(block, c.eye), c.squared);
}
