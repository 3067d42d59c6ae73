// Pictures read for textures: packed RGB rows whatever the picture's row
// padding, and an empty image for a file that cannot be read.
#include <gtest/gtest.h>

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
