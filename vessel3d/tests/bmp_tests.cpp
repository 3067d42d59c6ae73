// The heightmap reader: rows in step past their padding, blue only, and
// every header it cannot read refused with its reason.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "GameLevel.h"
#include "bmp_support.h"
#include "cargarBMP.h"

using namespace vessel3d;

namespace {

// Overwrites four header bytes at offset `at`, low byte first as BMP stores them. The vector isn't
// grown, so it must already hold at + 4 bytes. For example 1078 (0x436) at offset 10 becomes 36 04
// 00 00.
void put32(std::vector<std::uint8_t>& b, size_t at, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        b[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
}

} // namespace

// Five columns leave the row length off a multiple of four, which brings in the 0xEE padding byte.
// A reader that forgot it would take 238 as the first blue of row 1 instead of 10, and one that
// picked the wrong channel would get 200 or 100. Expected values stop at 24, so neither slip can
// pass unnoticed.
TEST(HeightmapReader, RowsWithPaddingStayInStepAndOnlyBlueCounts)
{
    // 5 columns: 15 bytes of pixels and 1 of padding a row.
    auto bytes = makeBMP(5, 3, [](int r, int c) { return 10 * r + c; });
    std::string error;
    auto img = leerBMP(bytes.data(), bytes.size(), error);
    ASSERT_TRUE(img) << error;
    EXPECT_EQ(img->rows, 3);
    EXPECT_EQ(img->columns, 5);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(img->at(r, c), 10 * r + c);
}

// The single bright pixel sits off the diagonal, at row 2 and column 30, so swapped axes would
// move the peak to (30, 2), which the last check expects to be flat.
TEST(HeightmapReader, TerrainAlongRowsFromTheBottomAndColumns)
{
    // Height = blue * 10 / 255, barely touched by the narrow blur.
    auto bytes = makeBMP(40, 40, [](int r, int c) { return (r == 2 && c == 30) ? 255 : 0; });
    std::string error;
    auto img = leerBMP(bytes.data(), bytes.size(), error);
    ASSERT_TRUE(img);
    GameLevel level(32, 36, 50, &*img);
    // The blur of deviation 0.3 gives each next cell e^(-1 / 0.18) = 0.39 %.
    const float w1 = std::exp(-1 / 0.18f);
    // With w1 about 0.00387 the peak is 10 / 1.01546 = 9.848 and the cell beside it 0.038. The
    // four diagonal neighbours, e^(-2 / 0.18) each, are left out of the sum; they would shift the
    // peak by about 0.0006, inside the tolerance of 0.001.
    EXPECT_NEAR(level.map(2, 30), 10.0f / (1 + 4 * w1), 0.001f);
    EXPECT_NEAR(level.map(3, 30), 10.0f * w1 / (1 + 4 * w1), 0.001f);
    EXPECT_NEAR(level.map(30, 2), 0.0f, 1e-6);
}

struct BadCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*damage)(std::vector<std::uint8_t>&);
    const char* error;
};

TEST(HeightmapReader, RefusesWhatItCannotRead)
{
    // Offsets follow the layout makeBMP writes: 10 pixel start, 14 header size, 18 width, 22
    // height, 28 bits per pixel, 30 compression. The "huge" case needs 64-bit unsigned arithmetic:
    // a row takes 6442450944 bytes, already past 32 bits, and the product with the height is past
    // the signed 64-bit range.
    const BadCase cases[] = {
        {"empty", [](std::vector<std::uint8_t>& b) { b.clear(); },
         "the file is shorter than the 54 bytes of the BMP headers"},
        {"headers cut", [](std::vector<std::uint8_t>& b) { b.resize(53); },
         "the file is shorter than the 54 bytes of the BMP headers"},
        {"not BM", [](std::vector<std::uint8_t>& b) { b[0] = 'P'; }, "not a BMP file"},
        {"V5 header", [](std::vector<std::uint8_t>& b) { put32(b, 14, 124); },
         "the information header has 124 bytes, not 40"},
        {"8-bit", [](std::vector<std::uint8_t>& b) { b[28] = 8; },
         "the pixels are not uncompressed 24-bit (8 bits, compression 0)"},
        {"RLE", [](std::vector<std::uint8_t>& b) { put32(b, 30, 1); },
         "the pixels are not uncompressed 24-bit (24 bits, compression 1)"},
        {"offset", [](std::vector<std::uint8_t>& b) { put32(b, 10, 1078); },
         "the pixels start at byte 1078, not right after the headers (54)"},
        {"top-down", [](std::vector<std::uint8_t>& b) { put32(b, 22, static_cast<std::uint32_t>(-4)); },
         "the picture is 5 x -4 pixels; a bottom-up picture of at least 1 x 1 is needed"},
        {"zero wide", [](std::vector<std::uint8_t>& b) { put32(b, 18, 0); },
         "the picture is 0 x 4 pixels; a bottom-up picture of at least 1 x 1 is needed"},
        {"pixels cut", [](std::vector<std::uint8_t>& b) { b.resize(b.size() - 1); },
         "the file is cut short: 5 x 4 pixels need 64 bytes, it holds 63"},
        {"huge", [](std::vector<std::uint8_t>& b) { put32(b, 18, 0x7FFFFFFF); put32(b, 22, 0x7FFFFFFF); },
         "the file is cut short: 2147483647 x 2147483647 pixels need 13835058048839712768 bytes, it holds 64"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh picture for each case keeps one damage from hiding another. Its rows take 16
        // bytes, so four of them give the 64 pixel bytes quoted in the messages, after 54 of
        // headers.
        auto bytes = makeBMP(5, 4, [](int, int) { return 1; });
        c.damage(bytes);
        std::string error;
        EXPECT_FALSE(leerBMP(bytes.data(), bytes.size(), error));
        EXPECT_EQ(error, c.error);
    }
}

// A scratch folder for the files of one test, removed with it.
struct Carpeta {
    Carpeta()
    {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array; the
        // returned pointer refers to it and is copied into `path` before the array goes away.
        char pattern[] = "/tmp/vessel3d-bmp-XXXXXX";
        path = mkdtemp(pattern);
    }
    // Also runs when a failed ASSERT leaves the test early.
    ~Carpeta() { std::filesystem::remove_all(path); }
    std::string write(const char* name, const std::vector<std::uint8_t>& bytes) const
    {
        std::string p = path + "/" + name;
        // The temporary stream is closed at the end of this statement, so the file is complete on
        // disc before its path is handed back.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
        return p;
    }
    std::string path;
};

TEST(HeightmapReader, FilesTheGameCannotUse)
{
    Carpeta dir;
    const std::string good = dir.write("good.bmp", makeBMP(6, 5, [](int, int) { return 7; }));
    const std::string cut = dir.write("cut.bmp", [] {
        auto b = makeBMP(6, 5, [](int, int) { return 7; });
        b.resize(b.size() - 3);
        return b;
    }());
    // A file past the cap, all holes: nothing is written to the disc.
    const std::string huge = dir.path + "/huge.bmp";
    {
        // resize_file needs an existing file, hence the one byte written first; the size then goes
        // one past the cap, the smallest that must be refused.
        std::ofstream(huge).put('B');
        std::filesystem::resize_file(huge, kMaxBMPBytes + 1);
    }
    const struct {
        const char* name;
        std::string path;
        int sizex, sizey;
        const char* out; // on standard output
        std::string error;
    } cases[] = {
        {"missing", dir.path + "/none.bmp", 4, 4, "Archivo no encontrado\n",
         dir.path + "/none.bmp: cannot open the file"},
        // A folder opens but cannot be read.
        {"folder", dir.path, 4, 4, "", dir.path + ": Is a directory"},
        {"too large", huge, 4, 4, "", huge + ": the file is larger than 67108864 bytes"},
        {"cut short", cut, 4, 4, "", cut + ": the file is cut short: 6 x 5 pixels need 100 bytes, it holds 97"},
        {"fewer rows than sizex", good, 6, 5, "",
         good + ": the heightmap has 5 rows and 6 columns; the terrain needs 6 rows (sizex) and 5 columns (sizey)"},
        {"fewer columns than sizey", good, 5, 7, "",
         good + ": the heightmap has 5 rows and 6 columns; the terrain needs 5 rows (sizex) and 7 columns (sizey)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Capture has to be ended by GetCapturedStdout before the next one starts. The check
        // between them is an EXPECT, which carries on after a failure and so doesn't leave the
        // capture open.
        testing::internal::CaptureStdout();
        std::string error;
        EXPECT_FALSE(cargarHeightmap(c.path, c.sizex, c.sizey, error));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out);
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // An exact fit, 5 rows for sizex and 6 columns for sizey, is enough; one more of either is
    // refused above.
    auto bmp = cargarHeightmap(good, 5, 6, error);
    ASSERT_TRUE(bmp) << error;
    EXPECT_EQ(bmp->rows, 5);
    EXPECT_EQ(bmp->columns, 6);
    EXPECT_EQ(bmp->at(4, 5), 7);
}
