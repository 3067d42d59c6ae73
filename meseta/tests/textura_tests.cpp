// The terrain texture's conversion to RGBA bytes: every pixel size from 1
// to 4 bytes, rows padded to 4 bytes, bottom row first.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Textura.h"

namespace {

using Superficie = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// Three pixels wide (so 1-, 2- and 3-byte rows need padding), two rows.
Superficie superficie(int bits, Uint32 r, Uint32 g, Uint32 b, Uint32 a)
{
    return Superficie(SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 2, bits, r, g, b, a), &SDL_FreeSurface);
}

void poner(SDL_Surface* s, int x, int y, Uint32 pixel)
{
    Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
    case 1: *p = static_cast<Uint8>(pixel); break;
    case 2: {
        Uint16 v = static_cast<Uint16>(pixel);
        std::memcpy(p, &v, 2);
        break;
    }
    case 3:
        p[0] = static_cast<Uint8>(pixel);
        p[1] = static_cast<Uint8>(pixel >> 8);
        p[2] = static_cast<Uint8>(pixel >> 16);
        break;
    default: std::memcpy(p, &pixel, 4); break;
    }
}

// Fills the picture: top row red, green, blue; bottom row white, black, grey.
void pintar(SDL_Surface* s)
{
    const Uint8 colores[2][3][3] = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            poner(s, x, y, SDL_MapRGB(s->format, colores[y][x][0], colores[y][x][1], colores[y][x][2]));
}

std::vector<std::uint8_t> rgb(const std::vector<std::uint8_t>& rgba)
{
    std::vector<std::uint8_t> r;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        r.insert(r.end(), rgba.begin() + static_cast<long>(i), rgba.begin() + static_cast<long>(i) + 3);
    return r;
}

const std::vector<std::uint8_t> kAbajoPrimero = {255, 255, 255, 0, 0, 0, 128, 128, 128, 255, 0, 0, 0, 255, 0, 0, 0, 255};

} // namespace

TEST(TexturaTest, ThreeAndFourBytesPerPixel)
{
    Superficie tres = superficie(24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    ASSERT_EQ(tres->format->BytesPerPixel, 3);
    EXPECT_EQ(tres->pitch, 12); // 9 bytes of pixels, padded
    pintar(tres.get());
    std::vector<std::uint8_t> out;
    int bpp = 0;
    ASSERT_TRUE(convertirRGBA(tres.get(), out, bpp));
    EXPECT_EQ(bpp, 3);
    ASSERT_EQ(out.size(), 24u);
    EXPECT_EQ(rgb(out), kAbajoPrimero);
    EXPECT_EQ(out[3], 255); // no alpha channel: opaque

    Superficie cuatro = superficie(32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
    pintar(cuatro.get());
    poner(cuatro.get(), 0, 1, SDL_MapRGBA(cuatro->format, 1, 2, 3, 4));
    ASSERT_TRUE(convertirRGBA(cuatro.get(), out, bpp));
    EXPECT_EQ(bpp, 4);
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + 4), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(out[4 * 3], 255); // the top row's red, now second
}

TEST(TexturaTest, TwoBytesPerPixel)
{
    Superficie dos = superficie(16, 0xF800, 0x07E0, 0x001F, 0);
    ASSERT_EQ(dos->format->BytesPerPixel, 2);
    EXPECT_EQ(dos->pitch, 8);
    pintar(dos.get());
    std::vector<std::uint8_t> out;
    int bpp = 0;
    ASSERT_TRUE(convertirRGBA(dos.get(), out, bpp));
    std::vector<std::uint8_t> c = rgb(out);
    EXPECT_EQ(c[0], 255);
    EXPECT_EQ(c[3], 0);
    EXPECT_EQ(c[9], 255); // red
    EXPECT_EQ(c[10], 0);
    EXPECT_EQ(c[13], 255); // green
    EXPECT_EQ(c[17], 255); // blue
}

TEST(TexturaTest, OneBytePerPixelThroughThePalette)
{
    Superficie uno = superficie(8, 0, 0, 0, 0);
    ASSERT_EQ(uno->format->BytesPerPixel, 1);
    EXPECT_EQ(uno->pitch, 4);
    SDL_Color paleta[6] = {{255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}, {255, 255, 255, 0}, {0, 0, 0, 0}, {128, 128, 128, 0}};
    ASSERT_EQ(SDL_SetColors(uno.get(), paleta, 0, 6), 1);
    for (int k = 0; k < 6; ++k)
        poner(uno.get(), k % 3, k / 3, static_cast<Uint32>(k));
    std::vector<std::uint8_t> out;
    int bpp = 0;
    ASSERT_TRUE(convertirRGBA(uno.get(), out, bpp));
    EXPECT_EQ(bpp, 1);
    EXPECT_EQ(rgb(out), kAbajoPrimero);
}

TEST(TexturaTest, OtherPixelSizesAreRefused)
{
    std::vector<std::uint8_t> out;
    int bpp = -1;
    EXPECT_FALSE(convertirRGBA(nullptr, out, bpp));
    Superficie s = superficie(32, 0xFF, 0xFF00, 0xFF0000, 0);
    Uint8 real = s->format->BytesPerPixel;
    s->format->BytesPerPixel = 5;
    EXPECT_FALSE(convertirRGBA(s.get(), out, bpp));
    EXPECT_EQ(bpp, 5);
    s->format->BytesPerPixel = real;
}

namespace {

std::vector<std::uint8_t> cabeceraPNG(std::uint32_t w, std::uint32_t h)
{
    std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {w, h})
        for (int k = 3; k >= 0; --k)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    b.insert(b.end(), {8, 2, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

} // namespace

TEST(TexturaTest, PictureFileChecksBeforeDecoding)
{
    std::string error;
    EXPECT_EQ(cargarPNG(nullptr, 0, error), nullptr);
    EXPECT_EQ(error, "no es una imagen PNG");
    const std::uint8_t bmp[30] = {'B', 'M'};
    EXPECT_EQ(cargarPNG(bmp, sizeof bmp, error), nullptr);
    EXPECT_EQ(error, "no es una imagen PNG");
    auto enorme = cabeceraPNG(100000, 512);
    EXPECT_EQ(cargarPNG(enorme.data(), enorme.size(), error), nullptr);
    EXPECT_EQ(error, "imagen de 100000 x 512 pixeles (el maximo es 2048 por lado)");
    auto vacia = cabeceraPNG(512, 0);
    EXPECT_EQ(cargarPNG(vacia.data(), vacia.size(), error), nullptr);
    auto cortada = cabeceraPNG(512, 512); // a header and nothing after it
    error.clear();
    EXPECT_EQ(cargarPNG(cortada.data(), cortada.size(), error), nullptr);
    EXPECT_FALSE(error.empty());
}
