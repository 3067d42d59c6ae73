// Brandle's assets: the menu, loading and panel pictures, the sky sphere and
// its textures, the lander (3DS) and the saucer (OBJ), the moon texture and
// height map, the flame textures and the text font, all under Data/.
#include "assetgen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

using namespace ag;

namespace {

const float kPi = 3.14159265f;

// Colours are clamped here before the cast to a byte, because converting a float outside the
// byte's range is undefined behaviour in C++. A NaN comes out as 0, since std::max keeps its first
// argument when the comparison fails.
float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
// The edges may be given in either order: with e0 above e1 the curve falls instead of rising,
// which the fades below rely on. For example smooth(1.12, 1.0, 1.06) has t = 0.5 and gives 0.5.
// Equal edges would divide by zero.
float smooth(float e0, float e1, float x) {
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Space with stars, a faint nebula and a cratered moon horizon.
Image spaceBackdrop(int w, int h, std::uint32_t seed, float horizon, Rgb glow) {
    // One seed drives the whole picture: the stars take it as it is, and the nebula, the horizon
    // and the ground take seed + 1, + 2 and + 3, so their noise patterns differ while the result
    // stays repeatable.
    Image img(w, h, 3);
    Image stars = starField(w, h, seed, 0.003f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb s = stars.get(x, y);
            float n = fbm(static_cast<float>(x), static_cast<float>(y), 400, 4, 4, seed + 1, false);
            // Noise below 0.5 adds no nebula, and above 0.85 the glow colour is added at its full
            // 35 percent.
            float neb = smooth(0.5f, 0.85f, n) * 0.35f;
            float v = static_cast<float>(y) / h;
            Rgb c{s.r + neb * glow.r + 0.02f * (1 - v), s.g + neb * glow.g + 0.02f * (1 - v),
                  s.b + neb * glow.b + 0.06f * (1 - v)};
            // The moon's horizon: a gentle curve with grey dusty ground.
            float hy = horizon * h + 30 * std::sin(x * 0.004f + seed) +
                       12 * fbm(static_cast<float>(x), 0, 300, 6, 3, seed + 2, false);
            // Ground replaces the sky colour here rather than blending with it. Inside this branch
            // hy < y < h, so the division by h - hy below cannot be by zero.
            if (y > hy) {
                // Multiplying y by 2.5 makes the noise change faster down the picture than across
                // it, so the dust lies in flattened, horizontal patches.
                float d = fbm(static_cast<float>(x), static_cast<float>(y) * 2.5f, 200, 8, 5,
                              seed + 3, false);
                float shade = 0.25f + 0.35f * d - 0.15f * clamp01((y - hy) / (h - hy));
                c = Rgb{shade * 0.95f, shade * 0.93f, shade * 0.9f};
                // The first three rows or so under the horizon become a bright rim, whatever the
                // noise gave.
                if (y < hy + 3) c = Rgb{0.75f, 0.75f, 0.78f};
            }
            // Star, nebula and sky tint are summed, so a bright star inside the nebula can pass 1
            // before this clamp.
            img.set(x, y, Rgb{clamp01(c.r), clamp01(c.g), clamp01(c.b)});
        }
    return img;
}

// A disc with limb shading: the Earth, fully transparent around it.
Image earthPicture(int size) {
    Image img(size, size, 4);
    // The radius leaves room for the atmosphere: the ring ends at 1.12 radii, and 1.12 x 0.42 =
    // 0.47 of the size, just inside the half-width of 0.5.
    float r = size * 0.42f, cx = size * 0.5f, cy = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (x + 0.5f - cx) / r, dy = (y + 0.5f - cy) / r;
            float d2 = dx * dx + dy * dy;
            std::uint8_t* p = img.at(x, y);
            // Pixels off the disc are finished here and skip the shading, which also keeps 1 - d2
            // from going negative under the square root below.
            if (d2 > 1.0f) {
                p[0] = p[1] = p[2] = 0;
                p[3] = 0;
                // A thin blue atmosphere ring.
                float ring = smooth(1.12f, 1.0f, std::sqrt(d2));
                // Ring opacity falls from 120 at the disc's rim to 0 at 1.12 radii; halfway, at
                // 1.06, it is 60. Farther out the pixel keeps the zero alpha set above.
                if (ring > 0) {
                    p[0] = 80; p[1] = 140; p[2] = 255;
                    p[3] = static_cast<std::uint8_t>(ring * 120);
                }
                continue;
            }
            // The disc is shaded as a sphere: dx, dy and dz form the unit normal of the half
            // facing the viewer.
            float dz = std::sqrt(1 - d2);
            // Light comes from the front, the left and above, as y grows downwards. The centre
            // gets 0.15 + 0.9 x 0.8 = 0.87, and the lower right rim goes dark.
            float light = clamp01(0.15f + 0.9f * (dx * -0.5f + dy * -0.3f + dz * 0.8f));
            // Noise is sampled at positions relative to the radius and with fixed seeds, so the
            // 120, 200 and 256 pixel pictures show the same continents and clouds.
            float land = fbm(dx * 60 + 100, dy * 60 + 100, 60, 3, 5, 41, false);
            float cloud = fbm(dx * 80 + 300, dy * 120, 60, 4, 5, 42, false);
            Rgb c = land > 0.55f ? Rgb{0.25f, 0.45f, 0.18f} : Rgb{0.08f, 0.2f, 0.55f};
            // Clouds are tested after land and sea, so they cover both.
            if (cloud > 0.58f) c = Rgb{0.95f, 0.95f, 0.97f};
            p[0] = static_cast<std::uint8_t>(clamp01(c.r * light) * 255);
            p[1] = static_cast<std::uint8_t>(clamp01(c.g * light) * 255);
            p[2] = static_cast<std::uint8_t>(clamp01(c.b * light) * 255);
            p[3] = 255;
        }
    return img;
}

// A soft coloured cloud fading to transparent at the borders.
Image nebulaPicture(int size) {
    Image img(size, size, 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = (x + 0.5f) / size - 0.5f, v = (y + 0.5f) / size - 0.5f;
            // Full strength holds within 0.15 of the centre and reaches zero at 0.5, the middle of
            // each side, so the square's corners are clear and no border shows.
            float fall = smooth(0.5f, 0.15f, std::sqrt(u * u + v * v));
            float n = fbm(static_cast<float>(x), static_cast<float>(y), static_cast<float>(size),
                          4, 6, 77, false);
            // Noise under 0.35 is fully clear and 0.85 or more is fully dense, before the
            // fall-off. The alpha written below peaks at 0.8 x 255 = 204, so the sky still shows
            // through.
            float a = clamp01((n - 0.35f) * 2.0f) * fall;
            std::uint8_t* p = img.at(x, y);
            p[0] = static_cast<std::uint8_t>(clamp01(0.55f + 0.4f * n) * 255);
            p[1] = static_cast<std::uint8_t>(clamp01(0.2f + 0.3f * (1 - n)) * 255);
            p[2] = static_cast<std::uint8_t>(clamp01(0.7f + 0.3f * n) * 255);
            p[3] = static_cast<std::uint8_t>(a * 0.8f * 255);
        }
    return img;
}

// Here cx is the middle of the text, not its left end. The black copy, two pixels right and down,
// must be drawn first so that the coloured text lies over its own shadow.
void centredText(Image& img, const std::string& font, int px, int cx, int baseline,
                 const std::string& text, Rgb c) {
    int w = textWidth(font, px, text);
    drawText(img, font, px, cx - w / 2 + 2, baseline + 2, text, Rgb{0, 0, 0});
    drawText(img, font, px, cx - w / 2, baseline, text, c);
}

// A translucent rounded panel with a frame and a title bar.
Image panel(int w, int h, Rgb fill, Rgb frame, float alpha, const std::string& font,
            const std::string& title, int titlePx) {
    Image img(w, h, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.at(x, y);
            float v = static_cast<float>(y) / h;
            float shade = 1.1f - 0.5f * v;
            // Distance to the nearest border, 0 on the outermost pixels: 0 to 3 become the opaque
            // frame, 4 and 5 a dark line inside it, and the rest keeps the fill and the caller's
            // alpha.
            int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            Rgb c{fill.r * shade, fill.g * shade, fill.b * shade};
            float a = alpha;
            if (edge < 4) { c = frame; a = 1; }
            else if (edge < 6) { c = Rgb{0, 0, 0}; a = 0.9f; }
            p[0] = static_cast<std::uint8_t>(clamp01(c.r) * 255);
            p[1] = static_cast<std::uint8_t>(clamp01(c.g) * 255);
            p[2] = static_cast<std::uint8_t>(clamp01(c.b) * 255);
            p[3] = static_cast<std::uint8_t>(clamp01(a) * 255);
        }
    // The title takes the frame's colour, and its baseline moves down with the letter size: 26
    // pixels puts it at row 38. An empty title draws nothing.
    if (!title.empty()) centredText(img, font, titlePx, w / 2, 12 + titlePx, title, frame);
    return img;
}

// The flame is built row by row from the nozzle down, getting narrower, fainter and redder towards
// the tail.
Image fireSide() {
    // v = 1 (the picture's top) at the nozzle, v = 0 at the tail.
    Image img(64, 128, 4);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 64; ++x) {
            float t = y / 127.0f;                       // 0 nozzle .. 1 tail
            float u = std::fabs((x + 0.5f) / 64 - 0.5f) * 2; // 0 centre .. 1 edge
            float width = 1.0f - 0.8f * t;
            // The reversed edges make the core opaque and the sides fade. Halfway down (t = 0.5)
            // the width is 0.6, so the fade runs from u = 0.18 to 0.6, and the whole row is scaled
            // by 0.25.
            float a = smooth(width, width * 0.3f, u) * (1 - t) * (1 - t);
            Rgb c{1.0f, 0.9f - 0.6f * t, 0.6f - 0.6f * t + 0.3f * (1 - u)};
            std::uint8_t* p = img.at(x, y);
            p[0] = static_cast<std::uint8_t>(clamp01(c.r) * 255);
            p[1] = static_cast<std::uint8_t>(clamp01(c.g) * 255);
            p[2] = static_cast<std::uint8_t>(clamp01(c.b) * 255);
            p[3] = static_cast<std::uint8_t>(clamp01(a) * 255);
        }
    return img;
}

Image fireTop() {
    Image img(64, 64, 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float u = (x + 0.5f) / 32 - 1, v = (y + 0.5f) / 32 - 1;
            float d = std::sqrt(u * u + v * v);
            // The glow reaches zero at distance 1, the middle of each side, so the corners stay
            // clear. Squaring it for the alpha tightens it: at d = 0.5 it is 0.5, stored as 63.
            float a = smooth(1.0f, 0.0f, d);
            std::uint8_t* p = img.at(x, y);
            p[0] = 255;
            p[1] = static_cast<std::uint8_t>(clamp01(0.6f + 0.4f * (1 - d)) * 255);
            p[2] = static_cast<std::uint8_t>(clamp01(0.9f * (1 - d)) * 255);
            p[3] = static_cast<std::uint8_t>(a * a * 255);
        }
    return img;
}

Image buttonBar() {
    Image img(256, 42, 4);
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 256; ++x) {
            // Both v and u are 0 at the middle of the bar and 1 at its borders, so the shape is
            // mirrored both ways.
            float v = std::fabs((y + 0.5f) / 21 - 1);
            float u = std::fabs((x + 0.5f) / 128 - 1);
            float a = smooth(1.0f, 0.55f, v) * smooth(1.0f, 0.8f, u) * 0.6f;
            // This adds two thin bright lines, rows 6 and 7 and rows 34 and 35, fading towards the
            // ends. Taking the maximum keeps them from dimming the bar beneath.
            if (v > 0.62f && v < 0.72f) a = std::max(a, 0.8f * smooth(1.0f, 0.7f, u));
            std::uint8_t* p = img.at(x, y);
            p[0] = 60;
            p[1] = 140;
            p[2] = 255;
            p[3] = static_cast<std::uint8_t>(clamp01(a) * 255);
        }
    return img;
}

Mesh lander() {
    Mesh src = landerMesh();
    // The hull (material 0 of the generator) moves to material 3, which the
    // game textures; the gold foil becomes material 0.
    for (Face& f : src.faces) {
        // The else matters: a face is renumbered once, by the number it came with. Number 2 is
        // freed for the thrusters, which are appended after this loop so that they are not turned
        // into foil.
        if (f.material == 0) f.material = 3;
        else if (f.material == 2) f.material = 0;
    }
    // Small thruster quads with the accent material 2.
    for (int k = 0; k < 4; ++k) {
        Mesh rcs = boxMesh({0.12f, 0.12f, 0.12f});
        float a = k * kPi / 2;
        // The generator's mesh has y up at this stage, so the four boxes sit a quarter turn apart
        // around the vertical axis, at height 1.2.
        translateMesh(rcs, {0.58f * std::cos(a), 1.2f, 0.58f * std::sin(a)});
        src.append(rcs, 2, "rcs");
    }
    Vec3 lo, hi;
    src.bounds(lo, hi);
    // Centres the craft on its vertical axis and puts its lowest point at height 0, so the scaling
    // below keeps the feet there.
    translateMesh(src, {-(lo.x + hi.x) / 2, -lo.y, -(lo.z + hi.z) / 2});
    src.bounds(lo, hi);
    float wide = std::max(hi.x - lo.x, hi.z - lo.z);
    float s = 7.4f / wide;
    // Width and height are scaled separately, so proportions are not kept: a mesh 3.7 wide and 2
    // high would be scaled by 2 across and 1.5 upwards, ending 7.4 wide and 3 high.
    scaleMesh(src, {s, 3.0f / (hi.y - lo.y), s});
    // Height must still be y in the bounds and scaling above, so the axes are exchanged after
    // them; the last shift is then along z.
    swapYZ(src);
    // Drawn 2.25 lower, the feet meet the bottom of the 3-unit collision box.
    translateMesh(src, {0, 0, 0.75f});
    return src;
}


} // namespace

ASSETGEN_RECIPE(Brandle) {
    // Paths are made by plain joining, so dir must already end with a slash.
    const std::string data = dir + "Data/";
    if (!makeDirs(data)) return false;
    std::string bold = fontPath(FontFace::SansBold);
    std::string regular = fontPath(FontFace::Sans);
    // Results are gathered with &=, which does not short-circuit: after a failed write the
    // remaining assets are still attempted, and the recipe reports failure at the end.
    bool ok = true;

    // Menu: the visible window is the picture's rectangle x 150..790, y 4..484.
    {
        Image menu = spaceBackdrop(800, 704, 11, 0.56f, Rgb{0.4f, 0.3f, 0.9f});
        Image earth = earthPicture(120);
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x) {
                const std::uint8_t* p = earth.at(x, y);
                // The Earth's alpha is passed as the opacity, so the black, clear pixels around
                // the disc leave the sky as it was.
                menu.set(620 + x, 40 + y, Rgb{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f},
                         p[3] / 255.0f);
            }
        // Column 470 is the middle of the visible window, (150 + 790) / 2, not of the 800 pixel
        // picture.
        centredText(menu, bold, 64, 470, 110, "BRANDLE", Rgb{1.0f, 0.92f, 0.6f});
        centredText(menu, regular, 18, 470, 140, "Mision de alunizaje", Rgb{0.8f, 0.85f, 1.0f});
        // A dark band behind the two buttons (window y 170..300 from the top).
        for (int y = 174; y < 304; ++y)
            for (int x = 320; x < 620; ++x) {
                // The band fades in over 12 pixels from its border: 6 pixels in, e is 0.5 and the
                // opacity 0.325. Its rows are the window's plus 4, where the visible part starts.
                float e = std::min(std::min(x - 320, 619 - x), std::min(y - 174, 303 - y)) / 12.0f;
                menu.set(x, y, Rgb{0.02f, 0.03f, 0.08f}, 0.65f * clamp01(e));
            }
        centredText(menu, regular, 14, 470, 470, "SPACE motor  -  flechas girar  -  P pausa  -  Q salir",
                    Rgb{0.7f, 0.7f, 0.75f});
        ok &= writePNG(data + "MenuBackground.png", menu);
    }
    {
        Image loading = spaceBackdrop(800, 704, 23, 0.7f, Rgb{0.9f, 0.5f, 0.2f});
        Image earth = earthPicture(200);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const std::uint8_t* p = earth.at(x, y);
                loading.set(380 + x, 80 + y, Rgb{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f},
                            p[3] / 255.0f);
            }
        centredText(loading, bold, 40, 470, 360, "Preparando la mision", Rgb{1.0f, 0.92f, 0.6f});
        for (int y = 380; y < 470; ++y)
            for (int x = 160; x < 700; ++x) loading.set(x, y, Rgb{0, 0, 0}, 0.45f);
        ok &= writePNG(data + "LoadingBackground.png", loading);
    }
    ok &= writePNG(data + "MenuButton.png", buttonBar());
    ok &= writePNG(data + "NaveMenu.png",
                   panel(288, 260, Rgb{0.12f, 0.16f, 0.3f}, Rgb{0.6f, 0.75f, 1.0f}, 0.85f, bold,
                         "PAUSA", 26));
    ok &= writePNG(data + "MisionExitosa.png",
                   panel(348, 250, Rgb{0.05f, 0.55f, 0.15f}, Rgb{0.7f, 1.0f, 0.6f}, 0.92f, bold,
                         "MISION EXITOSA", 30));
    ok &= writePNG(data + "MisionFallida.png",
                   panel(348, 250, Rgb{0.7f, 0.06f, 0.04f}, Rgb{1.0f, 0.75f, 0.4f}, 0.92f, bold,
                         "MISION FALLIDA", 30));

    // The sky sphere: its one material is the MTL's first.
    {
        Material sky;
        sky.name = "sky";
        sky.ambient = Rgb{1, 1, 1};
        sky.diffuse = Rgb{1, 1, 1};
        sky.specular = Rgb{0, 0, 0};
        sky.shininess = 0;
        ok &= writeOBJ(data + "sky.obj", sphereMesh(1.0f, 48, 24), {sky}, "sky.mtl");
    }
    // The upper-case extensions are part of the names on a case-sensitive file system, so keep
    // them in step with whatever opens these files.
    ok &= writePNG(data + "stars.PNG", starField(512, 512, 5, 0.004f));
    ok &= writePNG(data + "nebulosa.PNG", nebulaPicture(256));
    ok &= writePNG(data + "earth.PNG", earthPicture(256));

    // The lander: z up, hull on material 3.
    {
        // Positions in this list are the material numbers that lander() leaves on the faces: 0
        // foil, 2 thrusters, 3 hull. Reordering it would recolour the craft.
        std::vector<Material> mats(4);
        mats[0].name = "foil";
        mats[0].ambient = Rgb{0.5f, 0.4f, 0.1f};
        mats[0].diffuse = Rgb{0.95f, 0.75f, 0.2f};
        mats[0].specular = Rgb{1, 0.9f, 0.5f};
        mats[0].shininess = 60;
        mats[1].name = "dark";
        mats[1].ambient = Rgb{0.1f, 0.1f, 0.1f};
        mats[1].diffuse = Rgb{0.2f, 0.2f, 0.22f};
        mats[2].name = "accent";
        mats[2].ambient = Rgb{0.3f, 0.1f, 0.1f};
        mats[2].diffuse = Rgb{0.9f, 0.25f, 0.2f};
        mats[3].name = "hull";
        mats[3].ambient = Rgb{0.4f, 0.4f, 0.4f};
        mats[3].diffuse = Rgb{0.85f, 0.85f, 0.88f};
        mats[3].specular = Rgb{0.6f, 0.6f, 0.6f};
        mats[3].shininess = 40;
        Object3ds obj{"pondra", lander()};
        Write3dsOptions options;
        options.localMatrix = true;
        ok &= write3DS(data + "pondra.3ds", {obj}, mats, options);
    }
    {
        Image metal = metalTexture(256, 9);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                Rgb c = metal.get(x, y);
                // Warms the metal slightly, with more red and less blue; the red gain can pass 1,
                // hence the clamp.
                metal.set(x, y, Rgb{clamp01(c.r * 1.05f), clamp01(c.g * 1.0f), clamp01(c.b * 0.92f)});
            }
        ok &= writeJPEG(data + "TEXTURE1.jpg", metal, 92);
    }
    // The saucer.
    {
        std::vector<Material> mats(3);
        mats[0].name = "saucer_hull";
        mats[0].diffuse = Rgb{0.6f, 0.65f, 0.7f};
        mats[0].specular = Rgb{0.9f, 0.9f, 0.9f};
        mats[0].shininess = 80;
        mats[1].name = "saucer_dark";
        mats[1].diffuse = Rgb{0.15f, 0.15f, 0.2f};
        mats[2].name = "saucer_glow";
        mats[2].ambient = Rgb{0.6f, 1.0f, 0.6f};
        mats[2].diffuse = Rgb{0.3f, 1.0f, 0.4f};
        ok &= writeOBJ(data + "fsaucer01.obj", saucerMesh(), mats, "fsaucer01.mtl");
    }

    // Ground: the texture, the fallback texture and the height map.
    ok &= writeDDS(data + "moon.dds", regolithTexture(512, 3));
    {
        Image grey(64, 64, 3);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                float n = 0.45f + 0.15f * valueNoise(x / 8.0f, y / 8.0f, 4, 8);
                grey.set(x, y, Rgb{n, n, n});
            }
        ok &= writeJPEG(data + "default.jpg", grey, 90);
    }
    {
        // Grey levels: 128 is height 0.98, the start pad under (0, 150, 0).
        Heightfield hf = noiseHeightfield(256, 256, 17, 6, 5, 95, 175);
        Rng rng(99);
        for (int k = 0; k < 40; ++k) {
            float cx = rng.range(10, 246), cy = rng.range(10, 246);
            // Craters centred in the 60-cell square round the start pad are dropped, not redrawn,
            // so there may be fewer than 40.
            if (std::fabs(cx - 128) < 30 && std::fabs(cy - 128) < 30) continue;
            addCrater(hf, cx, cy, rng.range(4, 16), rng.range(6, 22));
        }
        flattenPad(hf, 128, 128, 14, 128.0f, 10);
        // Sets a 25 x 25 square to exactly 128, whatever the flattening left. It has to follow the
        // noise and craters, which would otherwise roughen the pad.
        for (int y = 116; y <= 140; ++y)
            for (int x = 116; x <= 140; ++x) hf.at(x, y) = 128.0f;
        // The fixed range 0 to 255 keeps a height equal to its grey level, so the pad stays 128; a
        // range taken from the field itself would shift it.
        ok &= writePNG(data + "HeightMap1.png", heightfieldToGrey(hf, 0, 255));
    }
    ok &= writePNG(data + "fire.png", fireSide());
    ok &= writePNG(data + "firetop.png", fireTop());

    // The text font.
    {
        const char* openSans = "/usr/share/fonts/truetype/open-sans/OpenSans-Semibold.ttf";
        std::ifstream in(openSans, std::ios::binary);
        // When the system lacks this font, another semi-bold face is copied under the same name,
        // so the output name is the same either way.
        if (in) {
            // The extra parentheses round the first iterator keep this from being parsed as a
            // function declaration.
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            ok &= writeFile(dir + "OpenSans-SemiBold.ttf", bytes);
        } else {
            ok &= copyFont(FontFace::SansSemiBold, dir + "OpenSans-SemiBold.ttf");
        }
    }
    return ok;
}
