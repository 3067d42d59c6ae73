// Pictures for textures: any depth comes out at the depth the upload
// expects, PNG and JPEG are told by their bytes, and a missing, damaged, cut
// short, too large or other kind of file is reported with its reason, not
// uploaded.
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <cstdint>
#include <filesystem>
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
        {"rgba.png", FIF_PNG, 32}, {"gris.png", FIF_PNG, 8},    {"png-llamado.JPG", FIF_PNG, 24},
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

std::string bigEndian(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

const std::string kFirmaPng("\x89PNG\r\n\x1a\n", 8);

// A PNG's IHDR chunk for a w x h RGB picture (the checksum left zero).
std::string ihdr(std::uint32_t w, std::uint32_t h) {
    return bigEndian(13) + "IHDR" + bigEndian(w) + bigEndian(h) + std::string("\x08\x02\0\0\0", 5) + bigEndian(0);
}

// The JPEG with the size in its frame header replaced.
std::string jpegDe(std::string jpeg, std::uint16_t w, std::uint16_t h) {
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

// Each bad file gives no picture and a line naming it with its reason; nothing
// past what the file holds is decoded, whatever it declares.
TEST_F(ImagenTest, BadFilesAreRefusedWithTheirReason) {
    ASSERT_TRUE(guardar(dir.file("bueno.png"), FIF_PNG, 64, 48, 24));
    ASSERT_TRUE(guardar(dir.file("bueno.jpg"), FIF_JPEG, 64, 48, 24));
    ASSERT_TRUE(guardar(dir.file("bueno.bmp"), FIF_BMP, 5, 3, 24));
    const std::string png = dir.read("bueno.png");
    const std::string jpeg = dir.read("bueno.jpg");
    const std::string iend = bigEndian(0) + "IEND" + bigEndian(0xAE426082);
    struct Case {
        const char* nombre;
        std::string bytes;
        const char* motivo;
    };
    const Case cases[] = {
        {"corto.png", png.substr(0, png.size() / 2), "the picture is cut short"},
        // 41 bytes: a whole IHDR, then an IDAT that declares 2 GB.
        {"idat-2gb.png", kFirmaPng + ihdr(32, 32) + bigEndian(0x7FFFFF00) + "IDAT", "the picture is cut short"},
        {"ihdr-4gb.png", kFirmaPng + bigEndian(0xFFFFFFF0) + ihdr(32, 32).substr(4) + iend,
         "the picture is cut short"},
        {"enorme.png", kFirmaPng + ihdr(9000, 9000) + iend, "a picture of 9000 x 9000 pixels"},
        {"enorme.JPG", jpegDe(jpeg, 9000, 9000), "a picture of 9000 x 9000 pixels"},
        {"ancho.JPG", jpegDe(jpeg, 4096, 16), "a picture of 4096 x 16 pixels"},
        {"sin-marco.JPG", jpeg.substr(0, 10), "the picture is cut short"},
        {"segmento-largo.JPG", std::string("\xFF\xD8\xFF\xE0\xFF\xF0JFIF", 10), "the picture is cut short"},
        {"sin-marco-con-scan.JPG", std::string("\xFF\xD8\xFF\xDA\x00\x02\xFF\xD9", 8),
         "the picture has no frame header"},
        // The game's pictures are PNG and JPEG only.
        {"color.bmp", dir.read("bueno.bmp"), "not a PNG or JPEG picture"},
        {"demasiado.png", kFirmaPng + std::string(9u << 20, '\0'), "larger than 8388608 bytes"},
        {"carpeta.png", "", "Is a directory"},
    };
    for (const Case& c : cases) {
        if (std::string(c.nombre) == "carpeta.png")
            std::filesystem::create_directory(dir.file(c.nombre));
        else
            dir.write(c.nombre, c.bytes);
        for (unsigned bits : {24u, 32u}) {
            std::string out;
            Imagen i = leer(c.nombre, bits, &out);
            EXPECT_FALSE(i) << c.nombre;
            EXPECT_NE(out.find(std::string("no se pudo leer la imagen ") + dir.file(c.nombre)), std::string::npos)
                << out;
            EXPECT_NE(out.find(c.motivo), std::string::npos) << c.nombre << " printed:\n" << out;
        }
    }
}

} // namespace
