// Assets of Pondra3D: menu and end pictures, ground and sky textures, the
// three level heightmaps, the ship and asteroid models and the display font,
// all under resources/.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "assetgen.h"

namespace {

using namespace ag;

// ------------------------------------------------------------ heightmaps

// The game samples every third pixel of a 256-pixel image, 82 samples, and
// tiles the ground every 81 samples: the heights repeat every 243 pixels.
constexpr int kPeriod = 243;
constexpr int kImage = 256;
// The softening of the relief leaves at most this share of the quads out of
// the sun; the rest is filled (see fillTheShadows).
constexpr float kShadowShare = 0.01f;

struct Pad {
    int x, y;   // centre, in pixels of the period (y from the image bottom)
    int half;   // half size of the flat square, in pixels
    float grey; // its height as a grey level
};

int wrappedDistance(int a, int b)
{
    int d = std::abs(a - b) % kPeriod;
    return std::min(d, kPeriod - d);
}

// Flattens square pads with wrap-around distance, blending into the hills.
void flattenPads(Heightfield& hf, const std::vector<Pad>& pads, int blend)
{
    for (const Pad& p : pads) {
        for (int y = 0; y < kPeriod; ++y)
            for (int x = 0; x < kPeriod; ++x) {
                int d = std::max(wrappedDistance(x, p.x), wrappedDistance(y, p.y));
                if (d <= p.half) {
                    hf.at(x, y) = p.grey;
                } else if (d <= p.half + blend) {
                    float t = static_cast<float>(d - p.half) / static_cast<float>(blend);
                    t = t * t * (3 - 2 * t);
                    hf.at(x, y) = p.grey * (1 - t) + hf.at(x, y) * t;
                }
            }
    }
}

// hf is indexed (x, y) with y counted from the image's bottom row, as the
// game reads it; the picture is written top row first.
Image heightImage(const Heightfield& hf)
{
    Image img(kImage, kImage, 3);
    for (int row = 0; row < kImage; ++row)
        for (int x = 0; x < kImage; ++x) {
            int yb = kImage - 1 - row;
            float g = std::clamp(std::round(hf.at(x % kPeriod, yb % kPeriod)), 0.0f, 255.0f);
            std::uint8_t* p = img.at(x, row);
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(g);
        }
    return img;
}

// A box blur of the given radius with wrap-around (the maps tile).
void smoothWrapped(Heightfield& hf, int radius)
{
    Heightfield out = hf;
    const int n = 2 * radius + 1;
    for (int y = 0; y < hf.h; ++y)
        for (int x = 0; x < hf.w; ++x) {
            float sum = 0;
            for (int d = -radius; d <= radius; ++d)
                sum += hf.at((x + d + hf.w) % hf.w, y);
            out.at(x, y) = sum / n;
        }
    for (int y = 0; y < hf.h; ++y)
        for (int x = 0; x < hf.w; ++x) {
            float sum = 0;
            for (int d = -radius; d <= radius; ++d)
                sum += out.at(x, (y + d + hf.h) % hf.h);
            hf.at(x, y) = sum / n;
        }
}

// The grid the game reads: 81 x 81 samples, every third pixel of the period
// (sample 81 is sample 0 again), in whole grey levels as the image keeps them.
class Samples {
public:
    static constexpr int kN = kPeriod / 3;

    explicit Samples(const Heightfield& hf) : _g(kN * kN)
    {
        for (int i = 0; i < kN; ++i)
            for (int j = 0; j < kN; ++j)
                at(i, j) = static_cast<int>(std::clamp(std::round(hf.at(3 * i, 3 * j)), 0.0f, 255.0f));
    }
    int& at(int i, int j) { return _g[static_cast<size_t>(wrap(i) * kN + wrap(j))]; }
    int at(int i, int j) const { return _g[static_cast<size_t>(wrap(i) * kN + wrap(j))]; }

    // The cosine between the low sun (directional, from (10, 20, -100)) and
    // quad (a, b) as the game lights it: height = (r + g + b) * 0.05, cells
    // of 100 / 27 units, x along the image (b), z along its rows from the
    // bottom (a), one normal from the quad's two diagonals.
    float sunOn(int a, int b) const
    {
        static const Vec3 sun = normalize({10, 20, -100});
        const float cell = 100.0f / 27.0f;
        auto height = [&](int i, int j) { return static_cast<float>(3 * at(i, j)) * 0.05f; };
        const Vec3 p00{0, height(b, a), 0}, p01{0, height(b, a + 1), cell};
        const Vec3 p11{cell, height(b + 1, a + 1), cell}, p10{cell, height(b + 1, a), 0};
        return dot(normalize(cross(p01 - p10, p11 - p00)), sun);
    }

private:
    static int wrap(int k) { return ((k % kN) + kN) % kN; }
    std::vector<int> _g;
};

// A quad whose normal makes a cosine under kSunMargin with the sun counts as
// out of the sun (a little above 0, so that the game's own float arithmetic
// cannot tip a quad that just passes here).
constexpr float kSunMargin = 0.03f;

int quadsOutOfTheSun(const Heightfield& hf)
{
    const Samples s(hf);
    int dark = 0;
    for (int a = 0; a < Samples::kN; ++a)
        for (int b = 0; b < Samples::kN; ++b)
            dark += s.sunOn(a, b) < kSunMargin ? 1 : 0;
    return dark;
}

// The sun stands about 11 degrees above the horizon and each quad is lit
// with one normal: a quad that leans away from it by more than that gets no
// sunlight at all and shows as a dark square, and rough ground becomes a
// chequerboard of them. Softens the relief about its mean until only a few
// quads (the far sides of the steepest hills) stay out of the sun.
void keepTheGroundInTheSun(Heightfield& hf)
{
    float mean = 0;
    for (float v : hf.v)
        mean += v;
    mean /= static_cast<float>(hf.v.size());
    const Heightfield original = hf;
    auto soften = [&](float f) {
        for (size_t k = 0; k < hf.v.size(); ++k)
            hf.v[k] = mean + (original.v[k] - mean) * f;
    };
    const float share = static_cast<float>(Samples::kN * Samples::kN) * kShadowShare;
    float fits = 0.0f, tooSteep = 1.0f;
    soften(1.0f);
    if (quadsOutOfTheSun(hf) <= share)
        return;
    for (int i = 0; i < 20; ++i) {
        const float f = (fits + tooSteep) / 2;
        soften(f);
        (quadsOutOfTheSun(hf) <= share ? fits : tooSteep) = f;
    }
    soften(fits);
}

// The few quads the softening leaves out of the sun are not scattered: they
// line up along the side of a pad, a crater or a hill that falls away from
// the sun, and show as dark strips and corners. Raises the far (+z) edge of
// each such quad one grey level at a time until the sun reaches it, like
// sand filling the lee of a dune; a pad rises as a whole, so it stays flat.
// Heights only rise and never past the highest one, so this ends. The
// pixels between the samples follow their samples' change. False when some
// quad could not be brought into the sun.
bool fillTheShadows(Heightfield& hf, const std::vector<Pad>& pads)
{
    const int n = Samples::kN;
    const Samples before(hf);
    Samples s = before;
    std::vector<int> padOf(static_cast<size_t>(n * n), -1);
    for (size_t p = 0; p < pads.size(); ++p)
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (std::max(wrappedDistance(3 * i, pads[p].x), wrappedDistance(3 * j, pads[p].y)) <= pads[p].half)
                    padOf[static_cast<size_t>(i * n + j)] = static_cast<int>(p);
    auto padAt = [&](int i, int j) { return padOf[static_cast<size_t>(((i % n + n) % n) * n + (j % n + n) % n)]; };
    auto raise = [&](int i, int j) {
        if (s.at(i, j) >= 255)
            return false;
        ++s.at(i, j);
        return true;
    };
    auto raisePad = [&](int p) {
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (padAt(i, j) == p && !raise(i, j))
                    return false;
        return true;
    };

    bool changed = true;
    while (changed) {
        changed = false;
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n; ++b)
                while (s.sunOn(a, b) < kSunMargin) {
                    const int p0 = padAt(b, a + 1), p1 = padAt(b + 1, a + 1);
                    if (!(p0 < 0 ? raise(b, a + 1) : raisePad(p0)))
                        return false;
                    if (p1 < 0 ? !raise(b + 1, a + 1) : (p1 != p0 && !raisePad(p1)))
                        return false;
                    changed = true;
                }
    }

    // Each pixel moves by its cell's sample changes, blended bilinearly.
    const Heightfield original = hf;
    for (int y = 0; y < kPeriod; ++y)
        for (int x = 0; x < kPeriod; ++x) {
            const int i = x / 3, j = y / 3;
            const float u = static_cast<float>(x % 3) / 3.0f, v = static_cast<float>(y % 3) / 3.0f;
            auto change = [&](int di, int dj) {
                return static_cast<float>(s.at(i + di, j + dj) - before.at(i + di, j + dj));
            };
            const float d = (change(0, 0) * (1 - u) + change(1, 0) * u) * (1 - v) +
                            (change(0, 1) * (1 - u) + change(1, 1) * u) * v;
            hf.at(x, y) = (x % 3 == 0 && y % 3 == 0) ? static_cast<float>(s.at(i, j)) : original.at(x, y) + d;
        }
    return quadsOutOfTheSun(hf) == 0;
}

bool levelHeights(Heightfield& hf, std::uint32_t seed, int cells, int octaves, float lo, float hi, int craters,
                  float craterDepth, const std::vector<Pad>& pads, int blend)
{
    hf = noiseHeightfield(kPeriod, kPeriod, seed, cells, octaves, lo, hi, true);
    Rng rng(seed * 31 + 7);
    for (int i = 0; i < craters; ++i) {
        float cx = rng.range(0, kPeriod), cy = rng.range(0, kPeriod);
        float r = rng.range(8, 26);
        addCrater(hf, cx, cy, r, craterDepth * r / 26.0f, true);
    }
    for (float& v : hf.v)
        v = std::clamp(v, 0.0f, 255.0f);
    // The game sees every third pixel: detail finer than that only makes
    // steep single quads, so it is smoothed away first.
    for (int pass = 0; pass < 3; ++pass)
        smoothWrapped(hf, 3);
    flattenPads(hf, pads, blend);
    keepTheGroundInTheSun(hf);
    if (!fillTheShadows(hf, pads)) {
        std::fprintf(stderr, "Pondra3D: level map %u keeps quads out of the sun\n", seed);
        return false;
    }
    return true;
}

bool writeHeightmaps(const std::string& dir)
{
    const std::string images = dir + "resources/images/";
    // Level 0: gentle hills, many wide pads (the start at the grid corner is one).
    std::vector<Pad> pads0 = {{0, 0, 12, 70},    {60, 30, 12, 90},  {120, 90, 12, 80}, {190, 40, 11, 100},
                              {40, 150, 12, 75}, {150, 180, 11, 95}, {210, 130, 12, 85}, {95, 220, 11, 70}};
    Heightfield h0, h1, h2;
    if (!levelHeights(h0, 11, 3, 4, 50, 130, 8, 18, pads0, 10))
        return false;
    // Level 1: rougher ground, fewer pads.
    std::vector<Pad> pads1 = {{0, 0, 9, 90}, {80, 60, 9, 120}, {170, 140, 8, 100}, {50, 190, 8, 110},
                              {200, 30, 8, 130}};
    if (!levelHeights(h1, 23, 4, 5, 30, 190, 14, 35, pads1, 8))
        return false;
    // Level 2: rugged, three small pads.
    std::vector<Pad> pads2 = {{0, 0, 7, 110}, {110, 130, 7, 140}, {200, 210, 7, 100}};
    if (!levelHeights(h2, 37, 5, 5, 20, 230, 18, 45, pads2, 6))
        return false;
    return writePNG(images + "levelImage2.png", heightImage(h0)) &&
           writePNG(images + "terreno.png", heightImage(h1)) &&
           writePNG(images + "terrenoFinal1.png", heightImage(h2));
}

// ------------------------------------------------------------ sky box

// The game draws each face with texture row t = 0 at the image's bottom
// row; each texel here is coloured by the direction from the ship (about
// 50 units up, in the middle of the box) to the point it lands on.
struct FaceCorner {
    float s, t;
    Vec3 v;
};

Vec3 facePoint(const FaceCorner (&c)[4], float s, float t)
{
    // The corners form an axis-aligned rectangle: interpolate from the
    // corner at (0, 0) along s and t.
    auto find = [&](float ss, float tt) {
        for (const FaceCorner& k : c)
            if (k.s == ss && k.t == tt)
                return k.v;
        return c[0].v;
    };
    Vec3 p00 = find(0, 0), p10 = find(1, 0), p01 = find(0, 1);
    return p00 + (p10 - p00) * s + (p01 - p00) * t;
}

Image skyFace(const FaceCorner (&corners)[4], const Sky& sky, int size)
{
    const Vec3 eye(0, 50, 0);
    return renderSky(size, size, sky, [&](float u, float v) {
        float s = u, t = 1.0f - v; // picture row v from the top; t from the bottom
        return facePoint(corners, s, t) - eye;
    });
}

bool writeSky(const std::string& dir)
{
    const std::string tex = dir + "resources/textures/";
    const float S = 270, h = 135;
    const FaceCorner back[4] = {{0, 0, {h, S, h}}, {1, 0, {-h, S, h}}, {1, 1, {-h, 0, h}}, {0, 1, {h, 0, h}}};
    const FaceCorner left[4] = {{0, 0, {-h, S, h}}, {1, 0, {-h, S, -h}}, {1, 1, {-h, 0, -h}}, {0, 1, {-h, 0, h}}};
    const FaceCorner front[4] = {{1, 0, {h, S, -h}}, {0, 0, {-h, S, -h}}, {0, 1, {-h, 0, -h}}, {1, 1, {h, 0, -h}}};
    const FaceCorner right[4] = {{0, 0, {h, S, -h}}, {1, 0, {h, S, h}}, {1, 1, {h, 0, h}}, {0, 1, {h, 0, -h}}};
    const FaceCorner top[4] = {{1, 0, {h, S, h}}, {0, 0, {-h, S, h}}, {0, 1, {-h, S, -h}}, {1, 1, {h, S, -h}}};
    const FaceCorner bottom[4] = {{0, 0, {-h, 0, -h}}, {1, 0, {h, 0, -h}}, {1, 1, {h, 0, h}}, {0, 1, {-h, 0, h}}};
    Sky sky;
    sky.seed = 31;
    sky.stars = 5000;
    sky.nebula = 0.35f;
    sky.nebulaTint = {0.30f, 0.22f, 0.50f};
    sky.groundBelowHorizon = true;
    const int n = 512;
    return writePNG(tex + "skyboxBack_31.png", skyFace(back, sky, n)) &&
           writePNG(tex + "skyboxleft_31.png", skyFace(left, sky, n)) &&
           writePNG(tex + "skyboxFront_31.png", skyFace(front, sky, n)) &&
           writePNG(tex + "skyboxRight_31.png", skyFace(right, sky, n)) &&
           writePNG(tex + "skyboxTop_3.png", skyFace(top, sky, n)) &&
           writePNG(tex + "skyboxBooton_3.png", skyFace(bottom, sky, n));
}

// ------------------------------------------------------------ pictures

void centredText(Image& img, const std::string& font, int px, int baseline, const std::string& text, Rgb c)
{
    int w = textWidth(font, px, text);
    drawText(img, font, px, (img.w - w) / 2, baseline, text, c);
}

// A moonscape: starry sky over a band of grey hills.
Image moonscape(int w, int h, std::uint32_t seed, float horizon)
{
    Sky sky;
    sky.seed = seed;
    sky.stars = 4000;
    sky.nebula = 0.3f;
    Image img = renderSky(w, h, sky, [&](float u, float v) {
        float a = (u - 0.5f) * 2.0f;
        return Vec3(a, (horizon - v) * 1.6f, -1.0f);
    });
    Image ground = regolithTexture(256, seed + 3);
    for (int x = 0; x < w; ++x) {
        float hill = horizon * h - 18.0f * fbm(static_cast<float>(x), 0.0f, static_cast<float>(w), 6, 3, seed, true) * 2.0f;
        for (int y = std::max(0, static_cast<int>(hill)); y < h; ++y) {
            float depth = (y - hill) / (h - hill + 1.0f);
            Rgb g = ground.get(x % ground.w, y % ground.h);
            float light = 0.55f + 0.45f * depth;
            img.set(x, y, {g.r * light, g.g * light, g.b * light});
        }
    }
    return img;
}

bool writePictures(const std::string& dir, const std::string& bold, const std::string& regular)
{
    const std::string tex = dir + "resources/textures/";

    // Menu background: the window shows it whole; the items sit at the
    // left, between 45 % and 72 % of the height.
    Image menu = moonscape(1024, 512, 5, 0.78f);
    centredText(menu, bold, 92, 140, "PONDRA 3D", {0.95f, 0.85f, 0.45f});
    centredText(menu, regular, 26, 185, "Land the pondra between the falling asteroids", {0.75f, 0.8f, 0.95f});
    fillRect(menu, 40, 215, 300, 170, {0.02f, 0.03f, 0.08f}, 0.55f);
    drawFrame(menu, 40, 215, 300, 170, 2, {0.45f, 0.55f, 0.85f});
    drawText(menu, regular, 16, 620, 470, "Arrows and Space fly, P pauses, Q quits", {0.8f, 0.8f, 0.85f});

    // Item labels, one band of an eighth of the height each, from the top;
    // the game shows the left 0.82421875 of the width.
    Image items(512, 512, 4);
    std::fill(items.px.begin(), items.px.end(), 0); // fully transparent
    const char* labels[3] = {"PLAY", "SETTINGS", "QUIT"};
    for (int i = 0; i < 3; ++i)
        drawText(items, bold, 40, 14, 64 * i + 48, labels[i], {1.0f, 0.92f, 0.55f});

    // Cursor: a glowing diamond.
    Image cursor(64, 64, 4);
    std::fill(cursor.px.begin(), cursor.px.end(), 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float d = (std::fabs(x - 31.5f) + std::fabs(y - 31.5f)) / 31.5f;
            if (d < 1.0f) {
                float core = d < 0.55f ? 1.0f : (1.0f - d) / 0.45f;
                cursor.set(x, y, {1.0f, 0.55f + 0.4f * (1 - d), 0.15f}, core);
            }
        }

    // End pictures: red for a loss, green for a win.
    Image over(1024, 512, 3);
    Image win(1024, 512, 3);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 1024; ++x) {
            float v = 1.0f - std::fabs(y - 256.0f) / 256.0f;
            float n = fbm(static_cast<float>(x), static_cast<float>(y), 512.0f, 8, 4, 9, false) * 0.15f;
            over.set(x, y, {0.35f + 0.4f * v + n, 0.03f + 0.05f * v, 0.04f + 0.05f * v});
            win.set(x, y, {0.03f + 0.05f * v, 0.30f + 0.4f * v + n, 0.10f + 0.1f * v});
        }
    centredText(over, bold, 110, 250, "GAME OVER", {1.0f, 0.9f, 0.85f});
    centredText(over, regular, 34, 330, "The pondra crashed", {1.0f, 0.8f, 0.75f});
    centredText(over, regular, 24, 440, "Press Escape to return to the menu", {1.0f, 0.85f, 0.8f});
    centredText(win, bold, 96, 250, "WELL LANDED!", {0.92f, 1.0f, 0.9f});
    centredText(win, regular, 34, 330, "The pondra reached its destination", {0.85f, 1.0f, 0.85f});
    centredText(win, regular, 24, 440, "Press Escape to return to the menu", {0.85f, 1.0f, 0.85f});

    return writePNG(tex + "menu.png", menu) && writePNG(tex + "menu_items.png", items) &&
           writePNG(tex + "menu_cursor.png", cursor) && writePNG(tex + "game_over.png", over) &&
           writePNG(tex + "game_win.png", win) &&
           writePNG(tex + "terrenoLunar_1.png", regolithTexture(512, 17));
}

// ------------------------------------------------------------ models

// Fits the mesh's bounding box to `extent`, centred on `centre`.
void fitMesh(Mesh& m, Vec3 extent, Vec3 centre)
{
    Vec3 lo, hi;
    m.bounds(lo, hi);
    Vec3 size = hi - lo;
    translateMesh(m, (lo + hi) * -0.5f);
    scaleMesh(m, {extent.x / size.x, extent.y / size.y, extent.z / size.z});
    translateMesh(m, centre);
}

bool writeModels(const std::string& dir)
{
    // The ship: feet on y = 0, 4.4 tall, and as wide as fits inside its
    // collision sphere (radius 3.2 around (0, 2.8, 0), with a margin), so
    // that nothing that reaches the drawn ship misses the sphere. The files
    // are z-up, as 3DS files are.
    Mesh ship = landerMesh();
    Vec3 lo, hi;
    ship.bounds(lo, hi);
    translateMesh(ship, {-(lo.x + hi.x) / 2, -lo.y, -(lo.z + hi.z) / 2});
    scaleMesh(ship, {1.0f, 4.4f / (hi.y - lo.y), 1.0f});
    const Vec3 centre{0.0f, 2.8f, 0.0f};
    auto farthestAt = [&](float k) {
        float far = 0.0f;
        for (const Vec3& p : ship.pos)
            far = std::max(far, length(Vec3{p.x * k, p.y, p.z * k} - centre));
        return far;
    };
    float fits = 0.0f, misses = 10.0f;
    for (int i = 0; i < 40; ++i) {
        const float k = (fits + misses) / 2;
        (farthestAt(k) <= 3.1f ? fits : misses) = k;
    }
    scaleMesh(ship, {fits, 1.0f, fits});
    swapYZ(ship);
    std::vector<Material> shipMaterials(3);
    shipMaterials[0].name = "hull";
    shipMaterials[0].diffuse = {0.82f, 0.84f, 0.88f};
    shipMaterials[0].ambient = {0.35f, 0.35f, 0.38f};
    shipMaterials[0].specular = {0.9f, 0.9f, 0.9f};
    shipMaterials[0].shininess = 60;
    shipMaterials[1].name = "detail";
    shipMaterials[1].diffuse = {0.25f, 0.27f, 0.3f};
    shipMaterials[1].ambient = {0.12f, 0.12f, 0.14f};
    shipMaterials[1].specular = {0.5f, 0.5f, 0.5f};
    shipMaterials[1].shininess = 30;
    shipMaterials[2].name = "foil";
    shipMaterials[2].diffuse = {0.95f, 0.72f, 0.25f};
    shipMaterials[2].ambient = {0.45f, 0.34f, 0.12f};
    shipMaterials[2].specular = {1.0f, 1.0f, 1.0f};
    shipMaterials[2].shininess = 90;

    Mesh rock = asteroidMesh(4242, 3);
    fitMesh(rock, {26.0f, 19.4f, 23.3f}, {0, 0, 0});
    swapYZ(rock);
    Material rockMaterial;
    rockMaterial.name = "rock";
    rockMaterial.diffuse = {0.55f, 0.5f, 0.45f};
    rockMaterial.ambient = {0.25f, 0.23f, 0.2f};
    rockMaterial.specular = {0.1f, 0.1f, 0.1f};
    rockMaterial.shininess = 8;

    Write3dsOptions options;
    return write3DS(dir + "resources/models/moonship/moonship.3ds", {{"moonship", ship}}, shipMaterials, options) &&
           write3DS(dir + "resources/models/asteroid/asteroide.3ds", {{"asteroid", rock}}, {rockMaterial}, options);
}

} // namespace

ASSETGEN_RECIPE(Pondra3D)
{
    for (const char* sub : {"resources/textures", "resources/images", "resources/models/moonship",
                            "resources/models/asteroid", "resources/fonts"})
        if (!makeDirs(dir + sub))
            return false;
    const std::string bold = fontPath(FontFace::SansBold);
    const std::string regular = fontPath(FontFace::Sans);
    if (bold.empty() || regular.empty())
        return false;
    return copyFont(FontFace::SansBold, dir + "resources/fonts/Android Nation Bold.ttf") && writeHeightmaps(dir) &&
           writeSky(dir) && writePictures(dir, bold, regular) && writeModels(dir);
}
