// The terrain texture's conversion to RGBA bytes: every pixel size from 1
// to 4 bytes, rows padded to 4 bytes, bottom row first.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <memory>
#include <vector>

#include "Textura.h"

namespace {

using Superficie = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// Three pixels wide (so 1-, 2- and 3-byte rows need padding), two rows.
Superficie superficie(int bits, Uint32 r, Uint32 g, Uint32 b, Uint32 a)
{
    // The masks say which bits of a pixel hold each channel. An alpha mask of 0 means no alpha
    // channel, and 8 bits with no masks give a picture with a palette. The unique_ptr frees the
    // surface when the test ends.
    return Superficie(SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 2, bits, r, g, b, a), &SDL_FreeSurface);
}

// Writes a raw pixel value, already in the surface's own format, or a palette index for 8 bits.
void poner(SDL_Surface* s, int x, int y, Uint32 pixel)
{
    // Rows are pitch bytes apart, not width times pixel size: at 3 bytes a pixel, row 1 starts at
    // byte 12 and not at 9.
    Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
    case 1: *p = static_cast<Uint8>(pixel); break;
    case 2: {
        Uint16 v = static_cast<Uint16>(pixel);
        std::memcpy(p, &v, 2);
        break;
    }
    case 3:
        // No integer type has three bytes, so they are written one by one, lowest first. This is
        // the order SDL uses on a little-endian machine.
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
    // Indexed by row, column and channel, with the top row first as SDL stores it. The six colours
    // differ, so a swapped row, column or channel changes the result.
    const Uint8 colores[2][3][3] = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            poner(s, x, y, SDL_MapRGB(s->format, colores[y][x][0], colores[y][x][1], colores[y][x][2]));
}

// Drops the fourth byte of each pixel so that colours can be compared without alpha. The length
// must be a multiple of 4.
std::vector<std::uint8_t> rgb(const std::vector<std::uint8_t>& rgba)
{
    std::vector<std::uint8_t> r;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        r.insert(r.end(), rgba.begin() + static_cast<long>(i), rgba.begin() + static_cast<long>(i) + 3);
    return r;
}

// The painted picture as the conversion must give it, without alpha: white, black and grey from
// the bottom row, then red, green and blue.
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
    // The size reported is that of the source's pixels; the output has 4 bytes a pixel whatever
    // the source.
    EXPECT_EQ(bpp, 3);
    // 3 x 2 pixels of 4 bytes. The padding at the end of the source rows must not be carried over.
    ASSERT_EQ(out.size(), 24u);
    EXPECT_EQ(rgb(out), kAbajoPrimero);
    EXPECT_EQ(out[3], 255); // no alpha channel: opaque

    Superficie cuatro = superficie(32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
    pintar(cuatro.get());
    // The pixel at (0, 1) is the bottom left one, so it comes first in the output. Four different
    // values show the channel order and that a real alpha is kept.
    poner(cuatro.get(), 0, 1, SDL_MapRGBA(cuatro->format, 1, 2, 3, 4));
    // The same vector is passed again. Its first four bytes must now be the new pixel, so the old
    // contents are replaced and not added to.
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
    // Only channels of 0 or 255 are checked: five or six bits cannot hold the grey's 128 exactly.
    // A full channel must come out as 255, not as 248, which shifting 31 left by three would give.
    std::vector<std::uint8_t> c = rgb(out);
    EXPECT_EQ(c[0], 255);
    EXPECT_EQ(c[3], 0);
    // Three bytes a pixel without alpha put the top row at byte 9. Green's own channel is then at
    // 12 + 1 and blue's at 15 + 2.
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
    // Entries 0 to 2 are the top row's colours and 3 to 5 the bottom row's. Pixel k gets index k,
    // so index 4 lands at (1, 1) and must come out black.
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
    // The size is overwritten by hand to get a value the converter does not handle. It is put back
    // below before the surface is freed.
    s->format->BytesPerPixel = 5;
    EXPECT_FALSE(convertirRGBA(s.get(), out, bpp));
    // The size is reported even when the conversion is refused, so a caller can name it.
    EXPECT_EQ(bpp, 5);
    s->format->BytesPerPixel = real;
}

namespace {

// Builds the 33 bytes up to the end of a PNG's header chunk, with zeros where its checksum belongs
// and no picture data after it.
std::vector<std::uint8_t> cabeceraPNG(std::uint32_t w, std::uint32_t h)
{
    std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG numbers have their highest byte first: a width of 100000 is written as 00 01 86 A0.
    for (std::uint32_t v : {w, h})
        for (int k = 3; k >= 0; --k)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    b.insert(b.end(), {8, 2, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

} // namespace

// Picture bytes the game refuses before the decoder sees them, and why.
struct CasoPNG {
    const char* nombre;
    std::vector<std::uint8_t> bytes;
    // The whole reason, compared for equality.
    const char* error;
};

// Works on its own copy and returns it, so a longer file can be written as one expression in the
// table below.
std::vector<std::uint8_t> con(std::vector<std::uint8_t> b, std::initializer_list<std::uint8_t> mas)
{
    b.insert(b.end(), mas);
    return b;
}

class PNGMaloTest : public testing::TestWithParam<CasoPNG> {};

TEST_P(PNGMaloTest, RefusedBeforeDecoding)
{
    const CasoPNG& c = GetParam();
    std::string error;
    EXPECT_EQ(cargarPNG(c.bytes.empty() ? nullptr : c.bytes.data(), c.bytes.size(), error), nullptr);
    EXPECT_EQ(error, c.error);
}

// The limit of 4194304 pixels is 2048 x 2048. TooWide and NoRows are also cut short, yet their
// size is the reason expected, so the size has to be checked before the length.
INSTANTIATE_TEST_SUITE_P(
    Casos, PNGMaloTest,
    testing::Values(
        CasoPNG{"Nothing", {}, "not a PNG picture"},
        CasoPNG{"Bitmap", std::vector<std::uint8_t>(30, 'B'), "not a PNG picture"},
        CasoPNG{"TooWide", cabeceraPNG(100000, 512),
                "a picture of 100000 x 512 pixels; at most 2048 a side and 4194304 pixels"},
        CasoPNG{"NoRows", cabeceraPNG(512, 0), "a picture of 512 x 0 pixels; at most 2048 a side and 4194304 pixels"},
        CasoPNG{"HeaderAlone", cabeceraPNG(512, 512), "the picture is cut short"},
        // A text chunk declaring 96 MB in a 41-byte file: libpng allocated
        // that much before finding the file short.
        CasoPNG{"ChunkLongerThanTheFile", con(cabeceraPNG(8, 8), {0x06, 0, 0, 0x0D, 't', 'E', 'X', 't'}),
                "the picture is cut short"},
        // A declared length running past the end chunk: libpng checksummed
        // zeros past the end for minutes.
        CasoPNG{"ChunkOverTheEndChunk",
                con(cabeceraPNG(8, 8), {0, 0xFF, 0xFF, 0x0C, 't', 'E', 'X', 't', 'C', 0, 0, 0, 0, 0, 0, 0, 0, 'I', 'E', 'N',
                                        'D', 0xAE, 0x42, 0x60, 0x82}),
                "the picture is cut short"}),
    [](const testing::TestParamInfo<CasoPNG>& i) { return std::string(i.param.nombre); });

TEST(TexturaTest, PictureFileReadWholeWithItsNameInTheReason)
{
    std::string error;
    EXPECT_EQ(cargarTextura("/nonexistent-folder/superficielunar.png", error), nullptr);
    // The reason after the name is the system's own text for the failed open.
    EXPECT_EQ(error, "/nonexistent-folder/superficielunar.png: No such file or directory");

    std::string nombre = testing::TempDir() + "/textura-cortada.png";
    auto b = cabeceraPNG(512, 512);
    std::FILE* f = std::fopen(nombre.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
    // The reason still holds the text of the first failure here. The exact comparison below shows
    // that it is replaced, not extended.
    EXPECT_EQ(cargarTextura(nombre, error), nullptr);
    EXPECT_EQ(error, nombre + ": the picture is cut short");

    // The game's own picture: 512 x 512.
    SDL_Surface* s = cargarTextura(MESETA_RUN_DIR "/juego/bin/release/superficielunar.png", error);
    ASSERT_NE(s, nullptr) << error;
    EXPECT_EQ(s->w, 512);
    EXPECT_EQ(s->h, 512);
    // The caller owns the surface it was given and has to free it.
    SDL_FreeSurface(s);
}
