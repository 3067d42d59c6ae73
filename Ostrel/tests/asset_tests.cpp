// The assets the recipe writes into the run folder, with the figures the
// game relies on: the height picture's size and depth, the ground round the
// start below the rocket, pads that can stand out from the ground, and the
// textures' formats.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "HeightField.h"
#include "HeightPictureFile.h"
#include "TexturePixels.h"

namespace {

const std::string kRun = OSTREL_RUN_DIR;

TEST(Assets, HeightPictureGivesGroundBelowTheStart) {
    std::string message;
    SurfacePtr s = readHeightPicture(SDL_RWFromFile((kRun + "imagenes/mapa.png").c_str(), "rb"), message);
    ASSERT_TRUE(s) << message;
    EXPECT_EQ(s->w, 1024);
    EXPECT_EQ(s->h, 1024);
    EXPECT_EQ(s->format->BytesPerPixel, 1);
    auto field = std::make_unique<HeightField>();
    buildHeightField(viewOfSurface(*s), *field, 3);
    // Round the start (the first rocket's tail is at 50 - 3.5, contact
    // reaches 4.15): well below, heights -50..0 (grey 150..200).
    float lo = 1e9f, hi = -1e9f;
    for (int z = 512 - 40; z <= 512 + 40; ++z)
        for (int x = 512 - 40; x <= 512 + 40; ++x) {
            lo = std::min(lo, field->height(x, z));
            hi = std::max(hi, field->height(x, z));
        }
    EXPECT_GE(lo, -50);
    EXPECT_LE(hi, 0);
    // The picture itself: gentle slopes everywhere, and grain, so a flat
    // pad stands out.
    HeightPicture pic = viewOfSurface(*s);
    auto grey = [&](int x, int z) { return static_cast<float>(pic.pixels[static_cast<size_t>(z) * pic.pitch + x]); };
    int flatNeighbours = 0;
    float steepest = 0;
    for (int z = 0; z < 1023; ++z)
        for (int x = 0; x < 1023; ++x) {
            float dx = std::fabs(grey(x + 1, z) - grey(x, z));
            float dz = std::fabs(grey(x, z + 1) - grey(x, z));
            steepest = std::max({steepest, dx, dz});
            flatNeighbours += dx == 0 && dz == 0;
        }
    EXPECT_LE(steepest, 4);
    EXPECT_LT(flatNeighbours, 1023 * 1023 / 2);
}

TEST(Assets, FourteenTexturesOfPowerOfTwoSides) {
    const char* names[] = {"spacetexture", "terreno", "ab-1", "ab-2", "ab-3", "ab-4", "ab-5",
                           "ab-6",         "ab-7",    "sb1",  "sb2",  "sb3",  "sb4",  "sun-texture"};
    for (const char* n : names) {
        const std::string path = kRun + "imagenes/" + n + ".png";
        SDL_Surface* s = IMG_Load(path.c_str());
        ASSERT_NE(s, nullptr) << path;
        EXPECT_EQ(s->format->BitsPerPixel, 24) << path;
        EXPECT_EQ(s->w & (s->w - 1), 0) << path;
        EXPECT_EQ(s->h & (s->h - 1), 0) << path;
        SDL_FreeSurface(s);
        TexturePixels px;
        EXPECT_EQ(readTexturePng(path, px), "") << path;
    }
}

TEST(Assets, TerrainTextureTilesWithoutASeam) {
    TexturePixels px;
    ASSERT_EQ(readTexturePng(kRun + "imagenes/terreno.png", px), "");
    // Opposite edges differ about as much as neighbouring columns inside.
    auto at = [&](int x, int y, int k) { return static_cast<int>(px.rgb[(static_cast<size_t>(y) * px.width + x) * 3 + k]); };
    double seam = 0, inside = 0;
    for (int y = 0; y < px.height; ++y) {
        seam += std::abs(at(0, y, 0) - at(px.width - 1, y, 0));
        inside += std::abs(at(px.width / 2, y, 0) - at(px.width / 2 - 1, y, 0));
    }
    EXPECT_LT(seam, 2.5 * inside + px.height);
}

TEST(Assets, FontBesideTheProgram) {
    SDL_RWops* rw = SDL_RWFromFile((kRun + "arial.ttf").c_str(), "rb");
    ASSERT_NE(rw, nullptr);
    EXPECT_GT(SDL_RWseek(rw, 0, RW_SEEK_END), 10000);
    SDL_RWclose(rw);
}

} // namespace
