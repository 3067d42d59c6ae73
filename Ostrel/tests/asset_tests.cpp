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

// The field from the picture, with its pads placed from `seed`.
std::unique_ptr<HeightField> fieldFromPicture(unsigned seed) {
    std::string message;
    SurfacePtr s = readHeightPicture(kRun + "imagenes/mapa.png", message);
    if (!s) {
        ADD_FAILURE() << message;
        return nullptr;
    }
    auto field = std::make_unique<HeightField>();
    buildHeightField(viewOfSurface(*s), *field, seed);
    computeTerrainNormals(*field);
    return field;
}

TEST(Assets, HeightPictureOfTheFieldsSize) {
    std::string message;
    SurfacePtr s = readHeightPicture(kRun + "imagenes/mapa.png", message);
    ASSERT_TRUE(s) << message;
    EXPECT_EQ(s->w, 1024);
    EXPECT_EQ(s->h, 1024);
    EXPECT_EQ(s->format->BytesPerPixel, 1);
}

TEST(Assets, GroundWellBelowTheStart) {
    // The first rocket's nose is at 50 over (512, 512), its tail 3.5 lower,
    // and contact reaches 4.15 round it: the basin floor lies at -30, give
    // or take the rock.
    auto field = fieldFromPicture(3);
    ASSERT_TRUE(field);
    float lo = 1e9f, hi = -1e9f;
    for (int z = 512 - 40; z <= 512 + 40; ++z)
        for (int x = 512 - 40; x <= 512 + 40; ++x) {
            lo = std::min(lo, field->height(x, z));
            hi = std::max(hi, field->height(x, z));
        }
    EXPECT_GE(lo, -45);
    EXPECT_LE(hi, -15);
}

// A pad is 21 x 21 points flattened anywhere: nowhere may the ground be
// level over that size, or a pad would look like it.
TEST(Assets, NoGroundIsLevelOverAPadsSize) {
    auto field = fieldFromPicture(3);
    ASSERT_TRUE(field);
    float flattest = 1e9f;
    for (int z0 = 0; z0 + 21 <= 1024; z0 += 5)
        for (int x0 = 0; x0 + 21 <= 1024; x0 += 5) {
            bool onPad = false;
            for (const LandingPad& p : field->pads)
                onPad = onPad || (std::abs(p.cx - (x0 + 10)) <= 30 && std::abs(p.cz - (z0 + 10)) <= 30);
            if (onPad)
                continue;
            float lo = 1e9f, hi = -1e9f;
            for (int z = z0; z < z0 + 21; ++z)
                for (int x = x0; x < x0 + 21; ++x) {
                    lo = std::min(lo, field->height(x, z));
                    hi = std::max(hi, field->height(x, z));
                }
            flattest = std::min(flattest, hi - lo);
        }
    EXPECT_GE(flattest, 8);
}

// How the scene's light shows a vertex: 0.4 of ambient (the model's 0.2 and
// the grey light's 0.2) and the diffuse part of the light from (cos a,
// |sin a|, 0.3), the normal divided by 6, clamped at 1.
double shade(const HeightField& f, int x, int z, double angleDegrees) {
    const double a = angleDegrees * 0.0174533;
    const double l[3] = {std::cos(a), std::fabs(std::sin(a)), 0.3};
    const double len = std::sqrt(l[0] * l[0] + l[1] * l[1] + l[2] * l[2]);
    const float* n = f.normal(x, z);
    const double d = (n[0] * l[0] + n[1] * l[1] + n[2] * l[2]) / 6 / len;
    return std::min(1.0, 0.4 + std::max(0.0, d));
}

// A pad stands out whatever the light's angle: round each one, much of the
// ground is lit otherwise than the pad (more than a tenth of the range
// apart), where a flat pad is lit evenly.
TEST(Assets, PadsStandOutUnderEveryLight) {
    double worst = 1, sum = 0;
    int count = 0;
    for (unsigned seed : {1u, 2u, 3u}) {
        auto field = fieldFromPicture(seed);
        ASSERT_TRUE(field);
        for (int angle = 0; angle <= 180; angle += 15)
            for (const LandingPad& p : field->pads) {
                const double pad = shade(*field, p.cx, p.cz, angle);
                int ring = 0, apart = 0;
                for (int z = p.cz - 22; z <= p.cz + 22; ++z)
                    for (int x = p.cx - 22; x <= p.cx + 22; ++x) {
                        if (!HeightField::inside(x, z) || std::max(std::abs(x - p.cx), std::abs(z - p.cz)) < 12)
                            continue;
                        ++ring;
                        apart += std::fabs(shade(*field, x, z, angle) - pad) > 0.1;
                    }
                const double share = double(apart) / ring;
                worst = std::min(worst, share);
                sum += share;
                ++count;
            }
    }
    EXPECT_GE(worst, 0.2);
    EXPECT_GE(sum / count, 0.5);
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
