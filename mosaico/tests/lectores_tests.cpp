/*
 * Tries the readers of the height map, the PNG pictures and the font with good, damaged and
 * missing input. Files are built in memory, some by changing single header fields of a sound one,
 * and a refusal must come with its exact reason. The picture tests go through a temporary file,
 * because writePNG writes to disk. Limits are tried on both sides, such as 49 and 50 pixels, or
 * 1024 and 1025.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "FuenteTablero.h"
#include "MapaBMP.h"
#include "apoyo.h"
#include "assetgen.h"
#include "checked_read.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// The two coordinates weigh differently, so swapped axes show up. The value wraps at 256: (49, 49)
// gives 294, stored as 38.
std::uint8_t patron(int x, int y) { return static_cast<std::uint8_t>(x * 5 + y); }

TEST(MapaBMP, ReadsTheFirstByteOfTheTopLeft50x50WithRow0AtTheTop)
{
    const auto b = bmp24(64, 57, patron);
    std::vector<std::uint8_t> v;
    std::string error;
    ASSERT_TRUE(leerMapaBMP(b.data(), b.size(), v, error)) << error;
    ASSERT_EQ(v.size(), 2500u);
    // Column comes first in the result: v[1] is column 0, row 1 and holds 1, while v[50] is column
    // 1, row 0 and holds 5.
    for (int i = 0; i < 50; ++i)
        for (int j = 0; j < 50; ++j)
            ASSERT_EQ(v[i * 50 + j], patron(i, j)) << i << "," << j;
}

TEST(MapaBMP, ExactlyFiftyIsEnough)
{
    // A row of 50 pixels takes 150 bytes and BMP pads it to 152, so the padding is exercised too.
    const auto b = bmp24(50, 50, patron);
    std::vector<std::uint8_t> v;
    std::string error;
    EXPECT_TRUE(leerMapaBMP(b.data(), b.size(), v, error)) << error;
}

struct CasoMalo {
    const char* nombre;
    std::vector<std::uint8_t> bytes;
    const char* error;
};

TEST(MapaBMP, RefusesDamagedFilesWithAReason)
{
    const auto bueno = bmp24(64, 64, patron);
    auto corto = bueno;
    corto.resize(bueno.size() - 100);
    auto ancho = bueno;
    // Offset 18 holds the width. At 3 bytes per pixel, 2^30 gives a row size beyond a signed
    // 32-bit int.
    escribir32(ancho, 18, 1u << 30);
    auto alto = bueno;
    // Offset 22 holds the signed height; this is the lowest 32-bit value, which has no positive
    // counterpart.
    escribir32(alto, 22, 0x80000000u);
    auto bits = bueno;
    escribir16(bits, 28, 7);
    auto rle = bueno;
    escribir32(rle, 30, 1);
    auto inicio = bueno;
    // Offset 10 says where the pixels start; 20 lies within the 54 bytes of headers.
    escribir32(inicio, 10, 20);
    auto lejos = bueno;
    // So close to 2^32 that adding the pixel size in 32 bits would wrap to a small number.
    escribir32(lejos, 10, 0xfffffff0u);
    auto paleta = bmp24(64, 64, patron);
    escribir16(paleta, 28, 8);
    // 8 bits can index 256 colours, and offset 46 claims 100000.
    escribir32(paleta, 46, 100000);
    const CasoMalo casos[] = {
        {"empty", {}, "no es un BMP"},
        {"not a BMP", {'P', 'K', 3, 4}, "no es un BMP"},
        {"header cut", std::vector<std::uint8_t>(bueno.begin(), bueno.begin() + 30), "cabecera cortada"},
        {"pixels cut", corto, "archivo cortado"},
        {"49 wide", bmp24(49, 60, patron), "menor que 50 x 50 pixels"},
        {"49 high", bmp24(60, 49, patron), "menor que 50 x 50 pixels"},
        {"huge width", ancho, "demasiado grande"},
        {"huge height", alto, "demasiado grande"},
        {"7 bits", bits, "bits por pixel no soportados"},
        {"run-length", rle, "BMP comprimido no soportado"},
        {"pixels inside the header", inicio, "datos de pixels dentro de la cabecera"},
        {"pixels past the end", lejos, "archivo cortado"},
        {"palette too large", paleta, "paleta demasiado grande"},
    };
    for (const auto& c : casos) {
        std::vector<std::uint8_t> v;
        std::string error;
        EXPECT_FALSE(leerMapaBMP(c.bytes.data(), c.bytes.size(), v, error)) << c.nombre;
        EXPECT_EQ(error, c.error) << c.nombre;
    }
}

TEST(MapaBMP, AMissingFileIsRefused)
{
    std::vector<std::uint8_t> v;
    std::string error;
    EXPECT_FALSE(leerMapaBMP(std::string("/nonexistent/terr.bmp"), v, error));
    EXPECT_EQ(error, "no se pudo leer el archivo");
}

// Encodes a picture and returns the bytes of the file, which is removed again. It uses EXPECT
// rather than ASSERT because gtest's ASSERT macros need a function that returns void.
std::vector<std::uint8_t> png(const ag::Image& img)
{
    const std::string ruta = testing::TempDir() + "mosaico_lectores.png";
    EXPECT_TRUE(ag::writePNG(ruta, img));
    std::vector<std::uint8_t> b;
    std::string error;
    EXPECT_TRUE(platform::readWholeFile(ruta, 1u << 20, b, error)) << error;
    std::remove(ruta.c_str());
    return b;
}

TEST(ImagenRGBA, GreyAndRgbPicturesAreConvertedToRGBABytes)
{
    for (int canales : {1, 3, 4}) {
        ag::Image img(8, 4, canales);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                for (int c = 0; c < canales; ++c)
                    img.at(x, y)[c] = static_cast<std::uint8_t>(canales == 1 ? 10 * x + y : (c == 3 ? 255 : 30 * c + x));
        const auto b = png(img);
        std::string error;
        Superficie_ptr s = leerImagenRGBA(b.data(), b.size(), error);
        ASSERT_TRUE(s) << canales << ": " << error;
        ASSERT_EQ(s->w, 8);
        ASSERT_EQ(s->h, 4);
        ASSERT_EQ(s->format->BytesPerPixel, 4);
        // Column 3 of row 2: pitch is the row length in bytes and may exceed 4 x width. Grey gives
        // 10 x 3 + 2 = 32 in all three channels; colour gives 3, 33 and 63.
        const auto* p = static_cast<const std::uint8_t*>(s->pixels) + 2 * s->pitch + 3 * 4;
        if (canales == 1) {
            EXPECT_EQ(p[0], 32);
            EXPECT_EQ(p[1], 32);
            EXPECT_EQ(p[2], 32);
        } else {
            EXPECT_EQ(p[0], 3);
            EXPECT_EQ(p[1], 33);
            EXPECT_EQ(p[2], 63);
        }
        EXPECT_EQ(p[3], 255) << canales;
    }
}

// The first 41 bytes of a PNG: the signature, the IHDR chunk of a picture
// of w x h (8 bits, colour type `tipo`) and the header of a chunk `nombre`
// that declares `largo` bytes the file does not hold.
std::vector<std::uint8_t> cabeceraPng(std::uint32_t w, std::uint32_t h, std::uint8_t tipo, const char* nombre,
                                      std::uint32_t largo)
{
    // These 16 bytes, 8 for the size, 9 up to the end of the CRC and 8 for the next chunk's header
    // add up to 41. PNG numbers are stored high byte first, hence the shifts from 24 down.
    std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8)
            b.push_back(static_cast<std::uint8_t>(v >> s));
    b.insert(b.end(), {8, tipo, 0, 0, 0, 0, 0, 0, 0}); // depth, type, methods, CRC (not checked)
    for (int s = 24; s >= 0; s -= 8)
        b.push_back(static_cast<std::uint8_t>(largo >> s));
    b.insert(b.end(), nombre, nombre + 4);
    b.push_back(0);
    b.resize(41, 0);
    return b;
}

struct CasoPng {
    const char* nombre;
    std::vector<std::uint8_t> bytes;
    const char* error;
};

TEST(ImagenRGBA, RefusesWhatIsNotAPngTooLargeOrCutBeforeDecoding)
{
    const auto b = png(ag::Image(4, 4, 4));
    // 1025 x 2 is far below the pixel limit, so it is the side limit alone that refuses it.
    auto ancho = png(ag::Image(1025, 2, 4));
    auto justo = png(ag::Image(1024, 2, 4));
    auto sinFin = b;
    // An IEND chunk has no data: 4 bytes each for length, name and CRC.
    sinFin.resize(b.size() - 12); // no IEND chunk
    const CasoPng casos[] = {
        {"ten bytes", std::vector<std::uint8_t>(b.begin(), b.begin() + 10), "not a PNG picture"},
        {"a BMP", bmp24(50, 50, patron), "not a PNG picture"},
        // 41 bytes whose next chunk declares 3.4 GB: libpng would allocate it.
        {"text chunk past the end", cabeceraPng(8, 8, 2, "tEXt", 0xdc060000u), "the picture is cut short"},
        // 41 bytes declaring 8192 x 8192 RGBA: libpng would ask for 256 MB.
        {"8192 x 8192", cabeceraPng(8192, 8192, 6, "IDAT", 11),
         "a picture of 8192 x 8192 pixels; at most 1024 a side and 1048576 pixels"},
        {"1025 wide", ancho, "a picture of 1025 x 2 pixels; at most 1024 a side and 1048576 pixels"},
        {"no IEND", sinFin, "the picture is cut short"},
    };
    for (const auto& c : casos) {
        std::string error;
        EXPECT_FALSE(leerImagenRGBA(c.bytes.data(), c.bytes.size(), error)) << c.nombre;
        EXPECT_EQ(error, c.error) << c.nombre;
    }
    std::string error;
    Superficie_ptr s = leerImagenRGBA(justo.data(), justo.size(), error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->w, 1024);
    EXPECT_FALSE(leerImagenRGBA(std::string("/nonexistent/x.png"), error));
    EXPECT_EQ(error, "/nonexistent/x.png: No such file or directory");
}

TEST(ImagenRGBA, AFileOver8MBIsNotRead)
{
    const std::string ruta = testing::TempDir() + "mosaico_grande.png";
    {
        const auto b = png(ag::Image(4, 4, 4));
        std::ofstream f(ruta, std::ios::binary);
        f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        // Fills the file up to 8388609 bytes, one past the limit. The PNG at its start is valid,
        // so size is the only reason to refuse it.
        const std::vector<char> relleno((8u << 20) - b.size() + 1, 0);
        f.write(relleno.data(), static_cast<std::streamsize>(relleno.size()));
    }
    std::string error;
    EXPECT_FALSE(leerImagenRGBA(ruta, error));
    EXPECT_EQ(error, ruta + ": the file is larger than 8388608 bytes");
    std::remove(ruta.c_str());
}

class Fuente : public testing::Test {
protected:
    // SDL_ttf must be running before a font is opened. The FuenteTablero objects are locals of the
    // test, so they are gone before TTF_Quit.
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0); }
    void TearDown() override { TTF_Quit(); }
};

TEST_F(Fuente, AFontThatCannotBeOpenedIsToldOnceWithALineEnd)
{
    const std::string danada = testing::TempDir() + "mosaico_danada.ttf";
    {
        std::ofstream f(danada, std::ios::binary);
        f << std::string(3000, 'x');
    }
    // One path does not exist and the other holds no font; both must end in a null font and a
    // single message over five calls.
    for (const std::string& ruta : {std::string("/nonexistent/Serif.ttf"), danada}) {
        SCOPED_TRACE(ruta);
        FuenteTablero fuente(ruta, 20);
        CaptureStdout();
        for (int cuadro = 0; cuadro < 5; ++cuadro)
            EXPECT_EQ(fuente.abrir(), nullptr);
        const std::string salida = GetCapturedStdout();
        EXPECT_EQ(salida.rfind("Error cargando fuente: ", 0), 0u) << salida;
        EXPECT_EQ(salida.find("Error cargando fuente: ", 1), std::string::npos) << salida;
        EXPECT_EQ(salida.back(), '\n');
        EXPECT_EQ(salida.find('\n'), salida.size() - 1);
    }
    std::remove(danada.c_str());
    FuenteTablero buena(ag::fontPath(ag::FontFace::Serif), 20);
    CaptureStdout();
    TTF_Font* f = buena.abrir();
    EXPECT_NE(f, nullptr);
    EXPECT_EQ(buena.abrir(), f);
    EXPECT_EQ(GetCapturedStdout(), "");
}

} // namespace
