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

// Grey values (height = grey - 200). The rocket starts above the centre
// with its tail 4.15 below its nose at y 50, so the ground there lies well
// below: grey 150 to 200 (heights -50 to 0) within 120 units of the centre.
Image heightPicture() {
    Heightfield hf = noiseHeightfield(kSide, kSide, 1201, 7, 5, 115.0f, 225.0f);
    Rng rng(1202);
    for (int i = 0; i < 60; ++i)
        addCrater(hf, rng.range(20, kSide - 20), rng.range(20, kSide - 20), rng.range(6, 30), rng.range(4, 14));
    for (int z = 0; z < kSide; ++z)
        for (int x = 0; x < kSide; ++x) {
            float d = std::hypot(x - 512.0f, z - 512.0f);
            float& v = hf.at(x, z);
            // Bring the middle towards grey 172 (a wide, gentle plain round the
            // start), fully within 120, fading out by 260.
            float w = std::clamp((260.0f - d) / 140.0f, 0.0f, 1.0f);
            v = v * (1 - w) + (172.0f + (v - 170.0f) * 0.15f) * w;
            // Fine grain, so flat pads stand out from the ground round them.
            v += (valueNoise(x * 0.2f, z * 0.2f, 1203) - 0.5f) * 3.0f;
        }
    return heightfieldToGrey(hf, 0.0f, 255.0f);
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
