/*
 * Exercises the picture frame checks and the capped file reader. The pictures are built in memory
 * by small helpers, and most damaged ones start as a good picture with one thing changed, so that
 * a refusal points to that change. The checks answer with a message, empty when the picture is
 * accepted, and run here with limits of 256 pixels a side and 65536 in area. The reader is tried
 * on real files in a temporary folder.
 */
#include "checked_read.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends v with the highest byte first, the order PNG uses: 0x01020304 gives 01 02 03 04.
void put32(Bytes& b, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        b.push_back(static_cast<std::uint8_t>(v >> s));
}

// A chunk with a declared length that may differ from the data given.
void chunk(Bytes& b, const char* type, const Bytes& data, std::uint32_t declared) {
    put32(b, declared);
    // Takes exactly four characters, without the terminating zero, so type must have at least
    // four.
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    put32(b, 0); // checksum: not looked at by the frame check
}

// The honest form: the declared length is the real one.
void chunk(Bytes& b, const char* type, const Bytes& data) {
    chunk(b, type, data, static_cast<std::uint32_t>(data.size()));
}

// Builds the 8-byte signature and an IHDR chunk. The chunk takes 4 + 4 + 13 + 4 = 25 bytes, so the
// result is 33 bytes long; the offsets patched in the tests rely on this layout.
Bytes header(std::uint32_t w, std::uint32_t h) {
    Bytes b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes ihdr;
    put32(ihdr, w);
    put32(ihdr, h);
    ihdr.insert(ihdr.end(), {8, 0, 0, 0, 0});
    chunk(b, "IHDR", ihdr);
    return b;
}

Bytes whole(std::uint32_t w, std::uint32_t h) {
    Bytes b = header(w, h);
    // Ten zero bytes are no real compressed image. The cases expect acceptance all the same, since
    // the check concerns the frame and not the pixels.
    chunk(b, "IDAT", Bytes(10, 0));
    chunk(b, "IEND", {});
    return b;
}

} // namespace

TEST(CheckPng, FrameCases) {
    Bytes longChunk = header(4, 4);
    chunk(longChunk, "tEXt", Bytes(5, 'a'), 0x7FFFFFF0u); // declares 2 GB in a 50-byte file
    Bytes pastEnd = header(4, 4);
    // Declares 11 bytes where 10 are given. A reader that follows the length lands one byte into
    // the IEND chunk, where the next length reads as 0x49 = 73, far more than is left.
    chunk(pastEnd, "IDAT", Bytes(10, 0), 11);
    chunk(pastEnd, "IEND", {});
    Bytes noEnd = header(4, 4);
    // The file stops neatly after a complete chunk, so nothing but the absence of IEND tells that
    // it was cut.
    chunk(noEnd, "IDAT", Bytes(10, 0));
    Bytes cutInEnd = whole(4, 4);
    // Takes one byte off the last checksum: its value is not looked at, but its four bytes must be
    // there.
    cutInEnd.pop_back();
    Bytes notPng = whole(4, 4);
    notPng[1] = 'Q';
    Bytes notIhdrFirst = whole(4, 4);
    // Offset 12 is the first letter of "IHDR", after 8 bytes of signature and 4 of length.
    notIhdrFirst[12] = 'X';
    Bytes signatureOnly = whole(4, 4);
    signatureOnly.resize(8);

    struct Case {
        const char* name;
        Bytes bytes;
        const char* expected; // "" = accepted
    };
    // The limits are inclusive: 256 x 256 = 65536 passes. The huge size matters because 4294967295
    // squared wraps to 1 in 32 bits, so an area worked out that way would look small.
    const Case cases[] = {
        {"small and whole", whole(4, 4), ""},
        {"largest side", whole(256, 1), ""},
        {"largest area", whole(256, 256), ""},
        {"side too long", whole(257, 1), "a picture of 257 x 1 pixels; at most 256 a side and 65536 pixels"},
        {"too many pixels", whole(256, 257), "a picture of 256 x 257 pixels; at most 256 a side and 65536 pixels"},
        {"zero width", whole(0, 4), "a picture of 0 x 4 pixels; at most 256 a side and 65536 pixels"},
        {"huge declared size", whole(0xFFFFFFFFu, 0xFFFFFFFFu),
         "a picture of 4294967295 x 4294967295 pixels; at most 256 a side and 65536 pixels"},
        {"chunk length of 2 GB", longChunk, "the picture is cut short"},
        {"chunk one byte past the end", pastEnd, "the picture is cut short"},
        {"no end chunk", noEnd, "the picture is cut short"},
        {"end chunk cut", cutInEnd, "the picture is cut short"},
        {"signature", notPng, "not a PNG picture"},
        {"header chunk not first", notIhdrFirst, "not a PNG picture"},
        {"empty", {}, "not a PNG picture"},
        {"signature only", signatureOnly, "not a PNG picture"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::checkPng(c.bytes.data(), c.bytes.size(), 256, 256 * 256), c.expected) << c.name;
}

TEST(CheckPng, SignatureAlone) {
    const Bytes png = whole(1, 1);
    EXPECT_TRUE(platform::looksLikePng(png.data(), png.size()));
    // One byte short of the signature: the length must be checked as well as the content.
    EXPECT_FALSE(platform::looksLikePng(png.data(), 7));
    // Ten bytes, longer than the PNG signature, so the refusal comes from the content.
    const Bytes bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(platform::looksLikePng(bmp.data(), bmp.size()));
}

namespace {

// A JPEG: SOI, an APP0 segment, a baseline frame header of w x h, a scan.
Bytes jpeg(std::uint32_t w, std::uint32_t h, std::uint8_t frameMarker = 0xC0) {
    // SOI fills bytes 0-1 and APP0 bytes 2-9; its length of 6 counts the two length bytes
    // themselves. The frame header therefore starts at offset 10, which the damaged cases use.
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0, 6, 'J', 'F', 'I', 'F'};
    // Thirteen bytes: the marker and a segment of 11. Height comes before width, each in two bytes
    // with the high one first, so 9000 is stored as 0x23 0x28; sizes must fit 16 bits.
    b.insert(b.end(), {0xFF, frameMarker, 0, 11, 8, std::uint8_t(h >> 8), std::uint8_t(h), std::uint8_t(w >> 8),
                       std::uint8_t(w), 1, 1, 0x11, 0});
    b.insert(b.end(), {0xFF, 0xDA, 0, 2, 0xFF, 0xD9});
    return b;
}

// A BMP whose info header (Windows, 40 bytes, or OS/2, 12) gives w x h.
Bytes bmp(std::int32_t w, std::int32_t h, std::uint32_t infoSize = 40) {
    Bytes b = {'B', 'M'};
    b.resize(14, 0);
    // BMP stores numbers with the lowest byte first, the reverse of put32.
    auto put = [&b](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put(infoSize, 4);
    // The 12-byte header holds its sides in 16 bits, the others here in 32. A height of -3 is
    // written as FD FF FF FF.
    const int side = infoSize == 12 ? 2 : 4;
    put(static_cast<std::uint32_t>(w), side);
    put(static_cast<std::uint32_t>(h), side);
    // Zero-fills the rest of the info header and adds 16 bytes after it: 70 bytes in all for a
    // 40-byte header.
    b.resize(14 + infoSize + 16, 0);
    return b;
}

} // namespace

TEST(CheckJpegAndBmp, FrameCases) {
    Bytes noFrame = jpeg(4, 4);
    // Removes bytes 10 to 22, so the scan follows APP0 directly.
    noFrame.erase(noFrame.begin() + 10, noFrame.begin() + 23); // the frame header
    Bytes segmentPastEnd = jpeg(4, 4);
    segmentPastEnd.resize(8); // APP0 declares 6 bytes, 4 are there
    Bytes fillBytes = jpeg(3, 2);
    // Extra 0xFF bytes before a marker are legal padding and must be skipped.
    fillBytes.insert(fillBytes.begin() + 10, {0xFF, 0xFF});
    Bytes notAMarker = jpeg(4, 4);
    // Overwrites the 0xFF that has to open the next marker.
    notAMarker[10] = 0x00;
    Bytes frameCut = jpeg(4, 4);
    // Ends after the first height byte, inside the frame header.
    frameCut.resize(16);

    struct Case {
        const char* name;
        Bytes bytes;
        bool isJpeg;
        const char* expected; // "" = accepted
    };
    // A negative BMP height means rows stored from the top, so its size without the sign counts:
    // -257 is reported as 257. A negative width has no such meaning.
    const Case cases[] = {
        {"jpeg small", jpeg(4, 3), true, ""},
        {"jpeg progressive", jpeg(256, 256, 0xC2), true, ""},
        {"jpeg width over", jpeg(257, 1), true, "a picture of 257 x 1 pixels; at most 256 a side and 65536 pixels"},
        {"jpeg height over", jpeg(1, 9000), true, "a picture of 1 x 9000 pixels; at most 256 a side and 65536 pixels"},
        {"jpeg zero height", jpeg(4, 0), true, "a picture of 4 x 0 pixels; at most 256 a side and 65536 pixels"},
        {"jpeg fill bytes", fillBytes, true, ""},
        {"jpeg without a frame header", noFrame, true, "the picture has no frame header"},
        {"jpeg segment past the end", segmentPastEnd, true, "the picture is cut short"},
        {"jpeg frame header cut", frameCut, true, "the picture is cut short"},
        {"jpeg marker expected", notAMarker, true, "not a JPEG picture"},
        {"jpeg signature only", Bytes{0xFF, 0xD8, 0xFF}, true, "the picture is cut short"},
        {"jpeg of a png", whole(4, 4), true, "not a JPEG picture"},
        {"bmp small", bmp(4, 3), false, ""},
        {"bmp top-down", bmp(4, -3), false, ""},
        {"bmp os/2", bmp(256, 256, 12), false, ""},
        {"bmp too large", bmp(9000, 9000), false, "a picture of 9000 x 9000 pixels; at most 256 a side and 65536 pixels"},
        {"bmp too many pixels", bmp(256, -257), false,
         "a picture of 256 x 257 pixels; at most 256 a side and 65536 pixels"},
        {"bmp negative width", bmp(-4, 4), false, "not a BMP picture"},
        {"bmp zero height", bmp(4, 0), false, "not a BMP picture"},
        {"bmp short info header", bmp(4, 4, 20), false, "not a BMP picture"},
        {"bmp cut", Bytes{'B', 'M', 0, 0}, false, "the picture is cut short"},
        {"bmp of a jpeg", jpeg(4, 4), false, "not a BMP picture"},
    };
    for (const Case& c : cases) {
        const std::string got = c.isJpeg ? platform::checkJpeg(c.bytes.data(), c.bytes.size(), 256, 256 * 256)
                                         : platform::checkBmp(c.bytes.data(), c.bytes.size(), 256, 256 * 256);
        EXPECT_EQ(got, c.expected) << c.name;
    }
    const Bytes j = jpeg(1, 1), b = bmp(1, 1);
    EXPECT_TRUE(platform::looksLikeJpeg(j.data(), j.size()));
    EXPECT_FALSE(platform::looksLikeJpeg(b.data(), b.size()));
    EXPECT_TRUE(platform::looksLikeBmp(b.data(), b.size()));
    EXPECT_FALSE(platform::looksLikeBmp(j.data(), j.size()));
}

// Gives each test a new temporary folder holding at most one file, "f", along with the output
// variables of the reader.
class ReadWholeFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/checked_read_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        // rmdir removes empty folders only, so the file has to go first.
        std::remove((dir + "/f").c_str());
        rmdir(dir.c_str());
    }
    void write(std::size_t n) {
        // The temporary stream closes at the end of the statement, so the data is on file before
        // the read. Opening truncates, so a smaller size can follow a larger one.
        std::ofstream(dir + "/f", std::ios::binary) << std::string(n, 'x');
    }
    std::string dir;
    Bytes bytes;
    std::string error;
};

TEST_F(ReadWholeFile, ReadsUpToTheCapAndRefusesMore) {
    // Sizes round the cap and the read's own 64 KB block.
    struct Case { std::size_t size, cap; bool ok; };
    // 65536 fills one block exactly and 65537 needs one byte more; 200000 needs a fourth block, as
    // three hold 196608.
    const Case cases[] = {{0, 10, true},         {10, 10, true},          {11, 10, false},
                          {65536, 65536, true},  {65537, 65536, false},   {200000, 1 << 20, true},
                          {200000, 131072, false}};
    for (const Case& c : cases) {
        write(c.size);
        // Old content shows that a success replaces the bytes and a refusal empties them.
        bytes.assign(3, 7);
        error.clear();
        EXPECT_EQ(platform::readWholeFile(dir + "/f", c.cap, bytes, error), c.ok) << c.size << " " << c.cap;
        if (c.ok) {
            EXPECT_EQ(bytes.size(), c.size);
            EXPECT_EQ(error, "");
        } else {
            EXPECT_TRUE(bytes.empty());
            EXPECT_EQ(error, dir + "/f: the file is larger than " + std::to_string(c.cap) + " bytes");
        }
    }
}

TEST_F(ReadWholeFile, AFolderOrAMissingFileIsAnError) {
    // Linux lets a folder be opened for reading and fails at the read itself, so that failure has
    // to be reported too.
    EXPECT_FALSE(platform::readWholeFile(dir, 1 << 20, bytes, error));
    EXPECT_EQ(error, dir + ": Is a directory");
    EXPECT_FALSE(platform::readWholeFile(dir + "/missing", 1 << 20, bytes, error));
    EXPECT_EQ(error, dir + "/missing: No such file or directory");
}
