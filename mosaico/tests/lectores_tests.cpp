#include <gtest/gtest.h>

#include <cstdio>

#include "MapaBMP.h"
#include "apoyo.h"
#include "assetgen.h"

namespace {

std::uint8_t patron(int x, int y) { return static_cast<std::uint8_t>(x * 5 + y); }

TEST(MapaBMP, ReadsTheFirstByteOfTheTopLeft50x50WithRow0AtTheTop)
{
    const auto b = bmp24(64, 57, patron);
    std::vector<std::uint8_t> v;
    std::string error;
    ASSERT_TRUE(leerMapaBMP(b.data(), b.size(), v, error)) << error;
    ASSERT_EQ(v.size(), 2500u);
    for (int i = 0; i < 50; ++i)
        for (int j = 0; j < 50; ++j)
            ASSERT_EQ(v[i * 50 + j], patron(i, j)) << i << "," << j;
}

TEST(MapaBMP, ExactlyFiftyIsEnough)
{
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
    escribir32(ancho, 18, 1u << 30);
    auto alto = bueno;
    escribir32(alto, 22, 0x80000000u);
    auto bits = bueno;
    escribir16(bits, 28, 7);
    auto rle = bueno;
    escribir32(rle, 30, 1);
    auto inicio = bueno;
    escribir32(inicio, 10, 20);
    auto lejos = bueno;
    escribir32(lejos, 10, 0xfffffff0u);
    auto paleta = bmp24(64, 64, patron);
    escribir16(paleta, 28, 8);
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

std::vector<std::uint8_t> png(const ag::Image& img)
{
    const std::string ruta = testing::TempDir() + "mosaico_lectores.png";
    EXPECT_TRUE(ag::writePNG(ruta, img));
    std::vector<std::uint8_t> b;
    EXPECT_TRUE(leerArchivo(ruta, b, 1u << 20));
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

TEST(ImagenRGBA, RefusesWhatIsNotAPngOrTooLarge)
{
    auto b = png(ag::Image(4, 4, 4));
    std::string error;
    EXPECT_FALSE(leerImagenRGBA(b.data(), 10, error));
    EXPECT_EQ(error, "no es un PNG");
    auto grande = b;
    grande[16] = 0x7f; // width 2^30 and more
    EXPECT_FALSE(leerImagenRGBA(grande.data(), grande.size(), error));
    EXPECT_EQ(error, "medidas no soportadas");
    auto roto = b;
    roto.resize(40);
    EXPECT_FALSE(leerImagenRGBA(roto.data(), roto.size(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(leerImagenRGBA(std::string("/nonexistent/x.png"), error));
}

} // namespace
