// Pictures read for textures: packed RGB rows whatever the picture's row
// padding, PNG and JPEG told by their bytes, and an empty image with its
// reason for a file that cannot be read or is cut short, too large or of
// another kind.
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "TextureImage.h"
#include "fixtures.h"

TEST(TextureImage, RowsArePackedWhateverTheWidth)
{
    fixtures::ScratchDir dir("texture");
    for (int width : {1, 2, 3, 5, 8}) {
        fixtures::BmpSpec s;
        s.width = width;
        s.height = 3;
        fixtures::writeFile(dir.file("t.bmp"), fixtures::bmpBytes(s));
        const TextureImage t = TextureImage::load(dir.file("t.bmp"));
        ASSERT_EQ(width, t.width);
        ASSERT_EQ(3, t.height);
        ASSERT_EQ(static_cast<size_t>(width) * 3 * 3, t.pixels.size());
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < width; ++c) {
                const unsigned char* p = &t.pixels[(static_cast<size_t>(r) * width + c) * 3];
                const int red = s.red(c, r);
                EXPECT_EQ(red, p[0]) << "width " << width << " at " << c << "," << r;
                EXPECT_EQ((red + 1) & 0xFF, p[1]);
                EXPECT_EQ((red * 3) & 0xFF, p[2]);
            }
    }
}

TEST(TextureImage, AnUnreadablePictureIsEmptyAfterItsConsoleLines)
{
    fixtures::ScratchDir dir("texture-missing");
    testing::internal::CaptureStdout();
    const TextureImage missing = TextureImage::load(dir.file("none.png"));
    fixtures::writeFile(dir.file("junk.xyz"), "not a picture");
    const TextureImage junk = TextureImage::load(dir.file("junk.xyz"));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(0, missing.width);
    EXPECT_EQ(0, missing.height);
    EXPECT_TRUE(missing.pixels.empty());
    EXPECT_TRUE(junk.pixels.empty());
    EXPECT_NE(std::string::npos, printed.find("No lo soporta\n"));
}

namespace {

// A picture of w x h pixels in FreeImage's coding of `kind`, as file bytes.
std::string encodedPicture(FREE_IMAGE_FORMAT kind, int w, int h)
{
    FIBITMAP* bitmap = FreeImage_Allocate(w, h, 24);
    for (int y = 0; y < h; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < w * 3; ++x)
            row[x] = static_cast<BYTE>(x * 7 + y * 3);
    }
    FIMEMORY* memory = FreeImage_OpenMemory();
    FreeImage_SaveToMemory(kind, bitmap, memory, 0);
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &data, &size);
    std::string bytes(reinterpret_cast<const char*>(data), size);
    FreeImage_CloseMemory(memory);
    FreeImage_Unload(bitmap);
    return bytes;
}

const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);

std::string bigEndian(std::uint32_t v)
{
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// A PNG's IHDR chunk for a w x h RGB picture (the checksum left zero).
std::string ihdr(std::uint32_t w, std::uint32_t h)
{
    return bigEndian(13) + "IHDR" + bigEndian(w) + bigEndian(h) + std::string("\x08\x02\0\0\0", 5) +
           bigEndian(0);
}

// The JPEG with the size in its frame header replaced.
std::string jpegSized(std::string jpeg, std::uint16_t w, std::uint16_t h)
{
    for (size_t at = 2; at + 9 < jpeg.size(); ++at)
        if (static_cast<unsigned char>(jpeg[at]) == 0xFF && static_cast<unsigned char>(jpeg[at + 1]) == 0xC0) {
            jpeg[at + 5] = static_cast<char>(h >> 8);
            jpeg[at + 6] = static_cast<char>(h);
            jpeg[at + 7] = static_cast<char>(w >> 8);
            jpeg[at + 8] = static_cast<char>(w);
            return jpeg;
        }
    ADD_FAILURE() << "no frame header in the JPEG";
    return jpeg;
}

} // namespace

TEST(TextureImage, PngAndJpegPicturesAreReadFromTheirBytes)
{
    fixtures::ScratchDir dir("texture-kinds");
    struct Case {
        const char* file;
        FREE_IMAGE_FORMAT kind;
        int w, h;
    };
    for (const Case& c : {Case{"cross.png", FIF_PNG, 64, 48}, Case{"suelo.jpg", FIF_JPEG, 40, 24},
                          Case{"png-named.jpg", FIF_PNG, 5, 3}}) {
        fixtures::writeFile(dir.file(c.file), encodedPicture(c.kind, c.w, c.h));
        const TextureImage t = TextureImage::load(dir.file(c.file));
        EXPECT_EQ(c.w, t.width) << c.file;
        EXPECT_EQ(c.h, t.height) << c.file;
        EXPECT_EQ(static_cast<size_t>(c.w) * c.h * 3, t.pixels.size()) << c.file;
    }
}

// Each bad file gives an empty image and its reason on the console before
// the loader's usual lines; nothing past what the file holds is decoded.
TEST(TextureImage, BadPicturesAreRefusedWithTheirReason)
{
    fixtures::ScratchDir dir("texture-bad");
    const std::string png = encodedPicture(FIF_PNG, 64, 48);
    const std::string jpeg = encodedPicture(FIF_JPEG, 64, 48);
    const std::string iend = bigEndian(0) + "IEND" + bigEndian(0xAE426082);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"cut-short.png", png.substr(0, png.size() / 2), "the picture is cut short"},
        // 41 bytes: a whole IHDR, then an IDAT that declares 2 GB.
        {"huge-chunk.png", kPngSignature + ihdr(32, 32) + bigEndian(0x7FFFFF00) + "IDAT",
         "the picture is cut short"},
        {"huge-ihdr.png", kPngSignature + bigEndian(0xFFFFFFF0) + ihdr(32, 32).substr(4) + iend,
         "the picture is cut short"},
        {"not-a-picture.png", "moon dust, not a picture", "No lo soporta"},
        {"too-large.png", kPngSignature + ihdr(9000, 9000) + iend, "a picture of 9000 x 9000 pixels"},
        {"too-large.jpg", jpegSized(jpeg, 9000, 9000), "a picture of 9000 x 9000 pixels"},
        {"no-frame.jpg", jpeg.substr(0, 10), "the picture is cut short"},
        {"too-long.png", kPngSignature + std::string(9u << 20, '\0'), "larger than 8388608 bytes"},
        {"a-folder.png", "", "Is a directory"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        if (std::string(c.name) == "a-folder.png")
            std::filesystem::create_directory(path);
        else
            fixtures::writeFile(path, c.bytes);
        testing::internal::CaptureStdout();
        const TextureImage t = TextureImage::load(path);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(0, t.width) << c.name;
        EXPECT_EQ(0, t.height) << c.name;
        EXPECT_TRUE(t.pixels.empty()) << c.name;
        EXPECT_NE(std::string::npos, printed.find(c.reason)) << c.name << " printed:\n" << printed;
    }
}
