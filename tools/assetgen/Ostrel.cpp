// Assets of Ostrel: the height picture, the rocket, ground, asteroid and sun
// textures, the four sky faces and the overlay font, all in "imagenes/"
// beside the program (the font beside the program).
#include "assetgen.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace ag;

constexpr int kSide = 1024;

// Height of a crater of radius r (and depth 0.3 r) at distance d from its
// centre, relative to the ground round it: a bowl with steep inner walls
// and a raised rim falling away outside.
float craterProfile(float d, float r) {
    const float t = d / r, depth = 0.3f * r, rim = 0.08f * r;
    if (t < 1)
        return -depth + (depth + rim) * t * t * t;
    if (t < 1.6f) {
        const float u = (t - 1) / 0.6f;
        return rim * (1 - u) * (1 - u);
    }
    return 0;
}

// The ground, in world units (height = grey - 200). A pad is a 21 x 21
// square flattened at its centre's height anywhere on the field, so the
// ground must be nowhere level over that size: broad hills carry craters of
// every size, and over all lies rock, rising and falling by a few units
// every few cells with slopes of about 45 degrees and more, and a grain of
// 3 units from one cell to the next, so whatever the light's angle each
// stretch of ground shows lit and dark facets that a flat pad has none of
// (low light leaves a pad dark and even, high light bright and even; the
// grain keeps high light, which lights all gentle slopes fully, from
// lighting the rock evenly). Round the start (512, 512) the ground lies in
// a basin well below the rocket: its nose starts at 50, its tail 3.5 below.
Image heightPicture() {
    Heightfield hf(kSide, kSide, 0.0f);
    for (int z = 0; z < kSide; ++z)
        for (int x = 0; x < kSide; ++x) {
            const float fx = static_cast<float>(x), fz = static_cast<float>(z);
            const float hills = 34 * (fbm(fx, fz, kSide, 4, 3, 1201, false) - 0.5f) * 2;
            const float rock = 7.0f * (valueNoise(fx / 5.0f, fz / 5.0f, 1203) - 0.5f) * 2 +
                               3.0f * (valueNoise(fx / 1.6f, fz / 1.6f, 1204) - 0.5f) * 2;
            // The basin round the start: the hills give way to a floor at -30
            // within 150 units, fully within 90.
            const float d = std::hypot(fx - 512, fz - 512);
            const float w = std::clamp((150 - d) / 60, 0.0f, 1.0f);
            hf.at(x, z) = hills * (1 - w) - 30 * w + rock;
        }
    // Craters, many small and few large, none breaking into the basin floor
    // under the start.
    Rng rng(1202);
    for (int i = 0; i < 700; ++i) {
        const float r = 4 + 46 * std::pow(rng.uniform(), 3.0f);
        const float cx = rng.range(0, kSide), cz = rng.range(0, kSide);
        if (std::hypot(cx - 512, cz - 512) < 40 + 1.6f * r)
            continue;
        const int reach = static_cast<int>(std::ceil(1.6f * r));
        for (int z = std::max(0, int(cz) - reach); z <= std::min(kSide - 1, int(cz) + reach); ++z)
            for (int x = std::max(0, int(cx) - reach); x <= std::min(kSide - 1, int(cx) + reach); ++x)
                hf.at(x, z) += craterProfile(std::hypot(x - cx, z - cz), r);
    }
    // Grey 0 to 255 is height -200 to 55.
    Image img(kSide, kSide, 1);
    for (int z = 0; z < kSide; ++z)
        for (int x = 0; x < kSide; ++x)
            img.at(x, z)[0] = static_cast<std::uint8_t>(std::clamp(std::lround(hf.at(x, z) + 200), 0L, 255L));
    return img;
}

Image sunTexture(int size) {
    Image img(size, size, 3);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float n = fbm(static_cast<float>(x), static_cast<float>(y), static_cast<float>(size), 8, 4, 1210, true);
            img.set(x, y, {1.0f, 0.55f + 0.4f * n, 0.1f + 0.25f * n});
        }
    return img;
}

Image tinted(const Image& src, Rgb tint) {
    Image out = toRGB(src);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            Rgb c = out.get(x, y);
            out.set(x, y, {std::min(1.0f, c.r * tint.r), std::min(1.0f, c.g * tint.g), std::min(1.0f, c.b * tint.b)});
        }
    return out;
}

// The sky faces as the game maps them: texture coordinate t = 0 is the
// picture's bottom row, so a picture's top row (v = 0) looks up (y = +1).
// sb1 faces +z with s growing toward -x (and also caps the top and bottom);
// sb2 faces -z with s toward +x; sb3 faces -x with s toward +z; sb4 faces +x
// with s toward -z.
Vec3 skyDirection(int face, float u, float v) {
    float a = 1 - 2 * u, b = 1 - 2 * v;
    switch (face) {
    case 1: return {a, b, 1};
    case 2: return {-a, b, -1};
    case 3: return {-1, b, -a};
    default: return {1, b, a};
    }
}

} // namespace

ASSETGEN_RECIPE(Ostrel)
{
    const std::string img = dir + "imagenes/";
    if (!makeDirs(img))
        return false;
    bool ok = writePNG(img + "mapa.png", heightPicture());
    ok = ok && writePNG(img + "spacetexture.png", toRGB(metalTexture(256, 1220)));
    ok = ok && writePNG(img + "terreno.png", toRGB(regolithTexture(256, 1221)));
    const Rgb tints[7] = {{1, 1, 1},       {1.1f, 0.95f, 0.8f}, {0.85f, 0.9f, 1.05f}, {1.15f, 0.85f, 0.7f},
                          {0.9f, 0.9f, 0.9f}, {1.05f, 1.0f, 0.9f}, {0.8f, 0.75f, 0.7f}};
    for (int i = 0; i < 7; ++i)
        ok = ok && writePNG(img + "ab-" + std::to_string(i + 1) + ".png", tinted(rockTexture(128, 1230 + i), tints[i]));
    ok = ok && writePNG(img + "sun-texture.png", sunTexture(256));
    Sky sky;
    sky.seed = 1240;
    sky.stars = 5000;
    sky.nebula = 0.0f; // sb1 also caps the box, where no face joins it seamlessly
    for (int face = 1; face <= 4; ++face) {
        Image pic = renderSky(512, 512, sky, [face](float u, float v) { return normalize(skyDirection(face, u, v)); });
        ok = ok && writePNG(img + "sb" + std::to_string(face) + ".png", pic);
    }
    ok = ok && copyFont(FontFace::Sans, dir + "arial.ttf");
    return ok;
}
