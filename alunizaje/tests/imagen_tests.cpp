// Pictures for textures: any depth comes out at the depth the upload
// expects, and a missing or damaged file is reported, not uploaded.
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <string>

#include "Imagen.h"
#include "mdl_test_support.h"

namespace {

// A w x h picture of the given depth saved in the given format.
bool guardar(const std::string& path, FREE_IMAGE_FORMAT fif, int w, int h, int bpp) {
    FIBITMAP* b = FreeImage_Allocate(w, h, bpp);
    if (!b)
        return false;
    if (bpp == 8) {
        RGBQUAD* pal = FreeImage_GetPalette(b);
        for (int i = 0; i < 256; ++i)
            pal[i].rgbRed = pal[i].rgbGreen = pal[i].rgbBlue = static_cast<BYTE>(i);
    }
    for (int y = 0; y < h; ++y) {
        BYTE* row = FreeImage_GetScanLine(b, y);
        for (int x = 0; x < w * bpp / 8; ++x)
            row[x] = static_cast<BYTE>(200);
    }
    bool ok = FreeImage_Save(fif, b, path.c_str(), 0) != 0;
    FreeImage_Unload(b);
    return ok;
}

class ImagenTest : public ::testing::Test {
protected:
    Imagen leer(const std::string& rel, unsigned bits, std::string* out = nullptr) {
        testing::internal::CaptureStdout();
        Imagen i = cargarImagen(dir.file(rel).c_str(), bits);
        std::string o = testing::internal::GetCapturedStdout();
        if (out)
            *out = o;
        return i;
    }
    mdltest::ScratchDir dir;
};

TEST_F(ImagenTest, EveryDepthComesOutAsAsked) {
    struct Case {
        const char* nombre;
        FREE_IMAGE_FORMAT fif;
        int bpp;
    } cases[] = {
        {"gris.jpg", FIF_JPEG, 8}, {"color.jpg", FIF_JPEG, 24}, {"rgb.png", FIF_PNG, 24},
        {"rgba.png", FIF_PNG, 32}, {"gris.png", FIF_PNG, 8},    {"color.bmp", FIF_BMP, 24},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(guardar(dir.file(c.nombre), c.fif, 5, 3, c.bpp)) << c.nombre;
        for (unsigned bits : {24u, 32u}) {
            Imagen i = leer(c.nombre, bits);
            ASSERT_TRUE(i) << c.nombre;
            EXPECT_EQ(FreeImage_GetBPP(i.get()), bits) << c.nombre;
            EXPECT_EQ(FreeImage_GetWidth(i.get()), 5u);
            // Rows are padded to 4 bytes, as the upload's unpack alignment expects.
            EXPECT_EQ(FreeImage_GetPitch(i.get()) % 4, 0u);
            const BYTE* p = FreeImage_GetBits(i.get());
            EXPECT_NEAR(p[0], 200, 3) << c.nombre;
        }
    }
}

TEST_F(ImagenTest, MissingOrDamagedFilesAreReported) {
    dir.write("roto.JPG", std::string("\xFF\xD8\xFF\xE0 no es una imagen", 22));
    dir.write("texto.png", "hola");
    for (const char* nombre : {"no-existe.JPG", "roto.JPG", "texto.png"}) {
        std::string out;
        Imagen i = leer(nombre, 24, &out);
        EXPECT_FALSE(i) << nombre;
        EXPECT_NE(out.find(std::string("no se pudo leer la imagen ") + dir.file(nombre)), std::string::npos) << out;
    }
}

} // namespace
