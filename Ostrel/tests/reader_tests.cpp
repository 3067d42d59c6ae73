// The readers of outside files: the height picture through SDL_image with
// its checks, and the texture pictures through FreeImage into packed RGB;
// both read the file whole and have the PNG's frame checked first.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "HeightPictureFile.h"
#include "TexturePixels.h"
#include "png_support.h"

namespace {

// At 8 bits makePng stores just the first component, so v is the value of each pixel.
std::vector<std::uint8_t> greyPng(int w, int h, std::uint8_t v) {
    return makePng(w, h, 8, [v](int, int, std::uint8_t c[4]) { c[0] = c[1] = c[2] = v; });
}

SurfacePtr readBytes(const std::vector<std::uint8_t>& bytes, std::string& message) {
    return readHeightPictureMemory(bytes.data(), bytes.size(), message);
}

// The file of a fuzz find: a PNG whose text chunk declares 100 MB in a
// file of 41 bytes (libpng would allocate it before reading a pixel).
std::vector<std::uint8_t> longChunkPng() {
    return {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
            0x44, 0x52, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x08, 0x08, 0x02, 0x00, 0x00,
            0x00, 0x4b, 0x6d, 0x29, 0xdc, 0x06, 0x00, 0x00, 0x0d, 0x74, 0x45, 0x58, 0x74};
}

// A file of these bytes under /tmp, removed at the end.
struct TempFile {
    std::string path;
    // A size of 0 or more sets the file's length after the bytes are written. This makes a file of
    // many megabytes without writing its content. The default -1 leaves the length alone.
    explicit TempFile(const std::vector<std::uint8_t>& bytes, long long size = -1) {
        char tmpl[] = "/tmp/ostrel-picture-XXXXXX";
        int fd = mkstemp(tmpl);
        // mkstemp writes the real name into tmpl, so the path is copied after the call.
        path = tmpl;
        if (fd < 0)
            return;
        if (!bytes.empty() && write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            path.clear();
        // An empty path tells the test that the file could not be set up as asked.
        if (size >= 0 && ftruncate(fd, size) != 0)
            path.clear();
        close(fd);
    }
    ~TempFile() { unlink(path.c_str()); }
};

TEST(HeightPictureReader, AGreyPictureOfTheFieldsSize) {
    // The value is x + y cut to 8 bits, so it depends on both row and column.
    auto png = makePng(1024, 1024, 8, [](int x, int y, std::uint8_t c[4]) { c[0] = static_cast<std::uint8_t>(x + y); });
    std::string message;
    SurfacePtr s = readBytes(png, message);
    ASSERT_TRUE(s) << message;
    EXPECT_EQ(message, "");
    HeightPicture p = viewOfSurface(*s);
    EXPECT_EQ(p.bytesPerPixel, 1);
    EXPECT_EQ(p.width, 1024);
    // Row 5, column 7 must hold 5 + 7 = 12. Rows are stepped by pitch and not by width, since a
    // surface may pad its rows.
    EXPECT_EQ(p.pixels[5 * p.pitch + 7], 12);
}

TEST(HeightPictureReader, RefusedPictures) {
    auto good = greyPng(1024, 1024, 170);
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + good.size() / 2);
    // 40 bytes hold the 8-byte signature, the 25-byte header chunk and 7 bytes of the next chunk.
    std::vector<std::uint8_t> header(good.begin(), good.begin() + 40);
    // setPngSize also renews the header's checksum, so it is the claimed size that gets these two
    // refused. 2049 is one above the largest side allowed.
    auto huge = good;
    setPngSize(huge, 100000, 1024);
    auto tall = good;
    setPngSize(tall, 1024, 2049);
    std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    // The first chunk after the header claims 65535 bytes of a few hundred.
    std::vector<std::uint8_t> longChunk(good.begin(), good.begin() + 400);
    // The signature and header chunk take 8 + 25 = 33 bytes, so bytes 33 to 36 are the next
    // chunk's length, highest byte first: 00 00 FF FF is 65535.
    longChunk[33] = 0;
    longChunk[34] = 0;
    longChunk[35] = 0xFF;
    longChunk[36] = 0xFF;
    // The closing chunk has no data and takes 12 bytes: 4 each for length, type and checksum.
    std::vector<std::uint8_t> noEnd(good.begin(), good.end() - 12);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string message; // "IMG_LoadPNG_RW: " stands for the library's refusal
    } cases[] = {
        {"too small", greyPng(512, 1024, 100), "the height picture is 512 x 1024 pixels; it needs at least 1024 x 1024"},
        {"too short", greyPng(1024, 1000, 100), "the height picture is 1024 x 1000 pixels; it needs at least 1024 x 1024"},
        {"claims 100000 wide", huge,
         "the height picture: a picture of 100000 x 1024 pixels; at most 2048 a side and 4194304 pixels"},
        {"claims 2049 high", tall, "the height picture: a picture of 1024 x 2049 pixels; at most 2048 a side and 4194304 pixels"},
        {"cut in half", cut, "the height picture: the picture is cut short"},
        {"header only", header, "the height picture: the picture is cut short"},
        {"a chunk longer than the file", longChunk, "the height picture: the picture is cut short"},
        {"a chunk of 100 MB in 41 bytes", longChunkPng(), "the height picture: the picture is cut short"},
        {"no closing chunk", noEnd, "the height picture: the picture is cut short"},
        {"not a picture", text, "IMG_LoadPNG_RW: "},
        {"empty", {}, "IMG_LoadPNG_RW: "},
    };
    for (const Case& c : cases) {
        std::string message;
        std::vector<std::uint8_t> bytes = c.bytes;
        // An empty vector may return a null data(). Reserving a byte gives the empty case a real
        // pointer together with a size of 0.
        bytes.reserve(1);
        SurfacePtr s = readBytes(bytes, message);
        EXPECT_FALSE(s) << c.what;
        // The rest of the text after the prefix is the library's own wording, so only the start is
        // compared.
        if (c.message == "IMG_LoadPNG_RW: ")
            EXPECT_EQ(message.compare(0, c.message.size(), c.message), 0) << c.what << ": " << message;
        else
            EXPECT_EQ(message, c.message) << c.what;
    }
}

TEST(HeightPictureReader, Files) {
    // Missing, too large to read, and refused: the path in the message.
    std::string message;
    EXPECT_FALSE(readHeightPicture("/nonexistent/imagenes/mapa.png", message));
    EXPECT_EQ(message, "IMG_LoadPNG_RW: /nonexistent/imagenes/mapa.png: No such file or directory");
    // One byte above the limit, the smallest file that must be refused for its length. The content
    // is never a picture, so the message shows that the length is checked before the picture is
    // read.
    TempFile big({}, static_cast<long long>(kMaxHeightPictureBytes) + 1);
    ASSERT_FALSE(big.path.empty());
    EXPECT_FALSE(readHeightPicture(big.path, message));
    EXPECT_EQ(message, "IMG_LoadPNG_RW: " + big.path + ": the file is larger than 25165824 bytes");
    // When the content is refused, the path goes in front of the reason that the memory reader
    // gave.
    TempFile cut(longChunkPng());
    EXPECT_FALSE(readHeightPicture(cut.path, message));
    EXPECT_EQ(message, cut.path + ": the height picture: the picture is cut short");
    TempFile good(greyPng(1024, 1024, 90));
    SurfacePtr s = readHeightPicture(good.path, message);
    ASSERT_TRUE(s) << message;
    EXPECT_EQ(viewOfSurface(*s).pixels[700], 90);
}

TEST(TextureReader, EveryDepthBecomesPackedRgbRows) {
    // 3 pixels wide: 24-bit rows of 9 bytes padded to 12, grey rows of 3
    // padded to 4; the packed rows must be 9 bytes, bottom row first.
    auto colour = [](int x, int y, std::uint8_t c[4]) {
        // Red depends on x and y, green on x and blue on y, each in its own range, so swapped
        // channels or rows would show. Pixel (2, 1), for example, is 21, 102, 201.
        c[0] = static_cast<std::uint8_t>(10 * x + y);
        c[1] = static_cast<std::uint8_t>(100 + x);
        c[2] = static_cast<std::uint8_t>(200 + y);
        // Half-transparent, to show that alpha is dropped and not multiplied into the colours: the
        // 32-bit picture must give the same bytes as the 24-bit one.
        c[3] = 128;
    };
    for (int bpp : {24, 32}) {
        TexturePixels px;
        auto png = makePng(3, 2, bpp, colour);
        // An empty string means success; otherwise the reader returns the reason for the refusal.
        ASSERT_EQ(readTexturePngMemory(png.data(), png.size(), px), "") << bpp;
        ASSERT_EQ(px.width, 3);
        ASSERT_EQ(px.height, 2);
        const std::vector<std::uint8_t> expected = {
            1, 100, 201, 11, 101, 201, 21, 102, 201, // bottom row (y = 1)
            0, 100, 200, 10, 101, 200, 20, 102, 200, // top row
        };
        EXPECT_EQ(px.rgb, expected) << bpp;
    }
    TexturePixels grey;
    auto png = makePng(3, 2, 8, [](int x, int y, std::uint8_t c[4]) { c[0] = static_cast<std::uint8_t>(50 * x + y); });
    ASSERT_EQ(readTexturePngMemory(png.data(), png.size(), grey), "");
    // Each grey value is repeated for red, green and blue. The bottom row comes first here too:
    // pixel (2, 1) is 50 * 2 + 1 = 101 and ends the first nine bytes.
    const std::vector<std::uint8_t> expected = {1, 1, 1, 51, 51, 51, 101, 101, 101, 0, 0, 0, 50, 50, 50, 100, 100, 100};
    EXPECT_EQ(grey.rgb, expected);
}

TEST(TextureReader, RefusedPictures) {
    auto good = greyPng(64, 64, 9);
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + good.size() / 2);
    auto huge = good;
    setPngSize(huge, 4000, 64);
    // Starts like a BMP file. The reader accepts PNG alone and refuses other signatures before
    // looking at the size.
    const std::vector<std::uint8_t> text = {'B', 'M', 0, 0};
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string message;
    } cases[] = {
        {"not a PNG", text, "not a PNG picture"},
        {"empty", {}, "not a PNG picture"},
        {"cut in half", cut, "the picture is cut short"},
        {"wider than a texture", huge, "a picture of 4000 x 64 pixels; at most 2048 a side and 4194304 pixels"},
        {"a chunk of 100 MB in 41 bytes", longChunkPng(), "the picture is cut short"},
    };
    for (const Case& c : cases) {
        TexturePixels px;
        std::vector<std::uint8_t> bytes = c.bytes;
        bytes.reserve(1);
        EXPECT_EQ(readTexturePngMemory(bytes.data(), bytes.size(), px), c.message) << c.what;
    }
    TexturePixels px;
    EXPECT_EQ(readTexturePng("/nonexistent/imagenes/ab-1.png", px), "/nonexistent/imagenes/ab-1.png: No such file or directory");
    TempFile find(longChunkPng());
    EXPECT_EQ(readTexturePng(find.path, px), find.path + ": the picture is cut short");
    TempFile big({}, static_cast<long long>(kMaxTextureBytes) + 1);
    EXPECT_EQ(readTexturePng(big.path, px), big.path + ": the file is larger than 25165824 bytes");
    TempFile small(greyPng(4, 2, 7));
    EXPECT_EQ(readTexturePng(small.path, px), "");
    // px has been through the refused files above, so the exact comparison also shows that a good
    // read leaves nothing but its own 4 * 2 * 3 = 24 bytes.
    EXPECT_EQ(px.rgb, std::vector<std::uint8_t>(4 * 2 * 3, 7));
}

} // namespace
