// Assets of pantallas: the craft model with its material library, the BMP
// heightmap, the ground, sky box and particle pictures, and the font.
#include "assetgen.h"

#include <algorithm>
#include <cmath>

using namespace ag;

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kMapSide = 257; // odd: column 128 is world x 0
constexpr int kStartColumn = (kMapSide - 1) / 2;
constexpr int kStartRow = kMapSide - 100; // world z 0, as the game counts rows

// The craft: about 1.5 units across, origin at the bottom centre, two engine
// pods whose nozzles end at (-0.6, 0.65, 0) and (0.7, 0.65, 0).
Mesh craftMesh()
{
    Mesh m;
    m.groups = {"body"};
    Mesh body = latheMesh({{0.0f, 0.50f}, {0.42f, 0.55f}, {0.48f, 0.80f}, {0.45f, 1.10f},
                           {0.34f, 1.32f}, {0.16f, 1.45f}, {0.0f, 1.50f}},
                          28, false, false);
    m.append(body, 0, "body");
    Mesh band = latheMesh({{0.49f, 0.86f}, {0.50f, 0.92f}, {0.49f, 0.98f}}, 28, false, false);
    m.append(band, 1, "body");
    for (float x : {-0.6f, 0.7f}) {
        Mesh pod = cylinderMesh(0.13f, 0.45f, 16);
        translateMesh(pod, {x, 1.02f, 0.0f});
        m.append(pod, 0, "engines");
        Mesh bell = latheMesh({{0.16f, 0.65f}, {0.11f, 0.72f}, {0.08f, 0.80f}}, 16, false, false);
        translateMesh(bell, {x, 0.0f, 0.0f});
        m.append(bell, 1, "engines");
        Mesh strut = boxMesh({std::fabs(x) - 0.4f, 0.06f, 0.08f});
        translateMesh(strut, {x > 0 ? 0.4f + (x - 0.4f) / 2 : -0.4f + (x + 0.4f) / 2, 1.05f, 0.0f});
        m.append(strut, 1, "engines");
    }
    for (int k = 0; k < 4; ++k) {
        const float a = kPi / 4 + k * kPi / 2;
        const Vec3 dir{std::cos(a), 0, std::sin(a)};
        const Vec3 top = dir * 0.38f + Vec3{0, 0.62f, 0};
        const Vec3 foot = dir * 0.72f + Vec3{0, 0.04f, 0};
        const Vec3 along = foot - top;
        Mesh leg = cylinderMesh(0.035f, length(along), 8);
        const Vec3 w = normalize(along);
        rotateMesh(leg, cross({0, 1, 0}, w), std::acos(std::clamp(w.y, -1.0f, 1.0f)));
        translateMesh(leg, (top + foot) * 0.5f);
        m.append(leg, 1, "legs");
        Mesh pad = cylinderMesh(0.1f, 0.04f, 12);
        translateMesh(pad, {foot.x, 0.02f, foot.z});
        m.append(pad, 1, "legs");
    }
    Vec3 lo, hi;
    m.bounds(lo, hi);
    translateMesh(m, {0, -lo.y, 0});
    return m;
}

std::vector<Material> craftMaterials()
{
    Material hull;
    hull.name = "hull";
    hull.diffuse = {0.75f, 0.75f, 0.78f};
    hull.specular = {0.5f, 0.5f, 0.5f};
    hull.shininess = 0.4f; // this game scales Ns by 128 as it is
    Material detail;
    detail.name = "detail";
    detail.diffuse = {0.25f, 0.25f, 0.28f};
    detail.shininess = 0.2f;
    return {hull, detail};
}

// Heights in red levels (height = 60 * (R / 255 - 0.5)), indexed by the
// game's rows: row 0 is the first row in the file (the bottom of the picture).
Heightfield moonRedLevels()
{
    Heightfield hf = noiseHeightfield(kMapSide, kMapSide, 7107, 6, 5, 70.0f, 200.0f);
    const struct { float c, r, radius, depth; } craters[] = {
        {90, 120, 14, 40}, {170, 140, 10, 30}, {110, 200, 18, 45}, {160, 60, 12, 35},
        {60, 170, 9, 25},  {200, 200, 16, 40}, {40, 60, 20, 50},   {150, 185, 6, 18},
        {100, 160, 5, 15}, {175, 105, 7, 20},
    };
    for (const auto& k : craters)
        addCrater(hf, k.c, k.r, k.radius, k.depth);
    // Keep the ground around the start low (red 148 or less) ...
    for (int r = 0; r < kMapSide; ++r)
        for (int c = 0; c < kMapSide; ++c) {
            const float d = std::hypot(c - kStartColumn * 1.0f, r - kStartRow * 1.0f);
            if (d < 26.0f) {
                const float t = std::clamp((d - 12.0f) / 14.0f, 0.0f, 1.0f);
                const float cap = 148.0f + t * t * 60.0f;
                hf.at(c, r) = std::min(hf.at(c, r), cap);
            }
        }
    // ... with a flat pad of red 128 under it.
    flattenPad(hf, kStartColumn, kStartRow, 9, 128.0f, 6);
    for (int r = kStartRow - 9; r <= kStartRow + 9; ++r)
        for (int c = kStartColumn - 9; c <= kStartColumn + 9; ++c)
            hf.at(c, r) = 128.0f;
    for (float& v : hf.v)
        v = std::clamp(std::round(v), 0.0f, 255.0f);
    return hf;
}

Image heightmapPicture(const Heightfield& hf)
{
    Image img(hf.w, hf.h, 3);
    for (int r = 0; r < hf.h; ++r)
        for (int c = 0; c < hf.w; ++c) {
            const auto red = static_cast<std::uint8_t>(hf.at(c, r));
            std::uint8_t* p = img.at(c, hf.h - 1 - r); // picture rows run top down
            p[0] = p[1] = p[2] = red;
        }
    return img;
}

// Ground picture: moon dust, lightly tinted.
Image groundPicture()
{
    Image img = toRGB(regolithTexture(512, 4242));
    return img;
}

// One face of the sky cube as the game maps it: the position on the cube
// at texture coordinates (s, t), for the cell that holds them.
struct SkyFace {
    float s0, s1, t0, t1; // the cell in texture coordinates
    Vec3 origin, alongS, alongT; // position at (s0, t0) and per unit of s and t
};

std::vector<SkyFace> skyFaces()
{
    // Each face from three of the game's corners: (s0, t0), (s1, t0), (s0, t1).
    auto face = [](float s0, float s1, float t0, float t1, Vec3 p00, Vec3 p10, Vec3 p01) {
        SkyFace f{s0, s1, t0, t1, p00, (p10 - p00) * (1.0f / (s1 - s0)), (p01 - p00) * (1.0f / (t1 - t0))};
        return f;
    };
    const float a = 1.0f / 3, b = 2.0f / 3, lo = 161.0f / 480, hi = 319.0f / 480;
    const float l = 321.0f / 640, r = 479.0f / 640;
    return {
        face(0.5f, 0.75f, a, b, {-4, -4, -4}, {4, -4, -4}, {-4, 4, -4}),      // z = -4
        face(0.0f, 0.25f, lo, hi, {-4, -4, 4}, {4, -4, 4}, {-4, 4, 4}),       // z = 4
        face(0.25f, 0.5f, lo, hi, {-4, -4, -4}, {-4, -4, 4}, {-4, 4, -4}),    // x = -4
        face(0.75f, 1.0f, lo, hi, {4, -4, -4}, {4, -4, 4}, {4, 4, -4}),       // x = 4
        face(l, r, b, 1.0f, {-4, 4, -4}, {4, 4, -4}, {-4, 4, 4}),             // y = 4
        face(l, r, 0.0f, a, {-4, -4, 4}, {4, -4, 4}, {-4, -4, -4}),           // y = -4
    };
}

// The direction that the game shows at picture pixel (x, y) of the cross.
Vec3 skyDirection(int px, int py)
{
    static const std::vector<SkyFace> faces = skyFaces();
    const int col = px / 160, row = py / 160;
    int which = -1;
    if (row == 1)
        which = col == 0 ? 1 : col == 1 ? 2 : col == 2 ? 0 : 3;
    else if (col == 2)
        which = row == 0 ? 4 : 5;
    if (which < 0)
        return {0, -1, 0}; // outside the cross: never shown
    const SkyFace& f = faces[static_cast<size_t>(which)];
    const float s = (px + 0.5f) / 640.0f;
    const float t = 1.0f - (py + 0.5f) / 480.0f;
    return normalize(f.origin + f.alongS * (s - f.s0) + f.alongT * (t - f.t0));
}

struct Planet {
    Vec3 centre;     // direction
    float radius;    // angular radius, radians
    Rgb dark, light;
    bool ring;
};

// Paints a planet lit from the light's side, with soft bands.
void paintPlanets(Image& img, const std::vector<Planet>& planets)
{
    const Vec3 sun = normalize({-0.5f, 0.8f, 0.1f});
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const Vec3 d = skyDirection(x, y);
            for (const Planet& p : planets) {
                const Vec3 c = normalize(p.centre);
                const float angle = std::acos(std::clamp(dot(d, c), -1.0f, 1.0f));
                // A thin ring around the second planet, tilted.
                if (p.ring) {
                    const Vec3 axis = normalize(cross(c, Vec3{0.3f, 1.0f, 0.2f}));
                    const Vec3 side = normalize(cross(axis, c));
                    const float u = dot(d - c, axis) / p.radius, v = dot(d - c, side) / p.radius;
                    const float e = std::sqrt(u * u + (v * 3.2f) * (v * 3.2f));
                    if (e > 1.35f && e < 2.0f && !(angle < p.radius && v > 0)) {
                        const float k = 0.55f * (1.0f - std::fabs(e - 1.65f) / 0.35f);
                        img.set(x, y, {0.8f, 0.72f, 0.55f}, std::clamp(k, 0.0f, 1.0f));
                    }
                }
                if (angle >= p.radius)
                    continue;
                // The point on the sphere facing us.
                const float q = angle / p.radius;
                const Vec3 towardEdge = normalize(d - c * dot(d, c));
                const Vec3 n = normalize(towardEdge * q + c * (-std::sqrt(std::max(0.0f, 1 - q * q))));
                const float lit = std::clamp(dot(n, sun), 0.0f, 1.0f);
                const float band = 0.5f + 0.5f * std::sin(dot(d, {0.2f, 1.0f, 0.1f}) / p.radius * 9.0f);
                Rgb col{p.dark.r + (p.light.r - p.dark.r) * band, p.dark.g + (p.light.g - p.dark.g) * band,
                        p.dark.b + (p.light.b - p.dark.b) * band};
                const float shade = 0.12f + 0.88f * std::sqrt(lit);
                const float edge = std::clamp((1.0f - q) * 40.0f, 0.0f, 1.0f);
                img.set(x, y, {col.r * shade, col.g * shade, col.b * shade}, edge);
            }
        }
}

Image skyCross()
{
    Sky sky;
    sky.seed = 515;
    sky.stars = 9000;
    sky.nebula = 0.3f;
    Image img = renderSky(640, 480, sky, [](float u, float v) {
        return skyDirection(static_cast<int>(u * 640.0f), static_cast<int>(v * 480.0f));
    });
    paintPlanets(img, {
        {{-0.35f, 0.30f, -1.0f}, 0.16f, {0.35f, 0.22f, 0.15f}, {0.85f, 0.55f, 0.35f}, false},
        {{0.55f, 0.16f, -1.0f}, 0.07f, {0.15f, 0.30f, 0.55f}, {0.55f, 0.75f, 0.95f}, true},
    });
    return img;
}

Image particlePicture()
{
    Image img(32, 32, 3);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float d = std::hypot(x - 15.5f, y - 15.5f) / 15.5f;
            const float g = std::clamp(1.0f - d, 0.0f, 1.0f);
            const float k = g * g;
            img.set(x, y, {k, k, k});
        }
    return img;
}

} // namespace

ASSETGEN_RECIPE(pantallas)
{
    bool ok = makeDirs(dir + "Modelos") && makeDirs(dir + "Terreno") && makeDirs(dir + "Texturas") &&
              makeDirs(dir + "fuentes");
    ObjOptions obj;
    obj.texcoords = false; // faces as v//n
    ok = ok && writeOBJ(dir + "Modelos/untitled.obj", craftMesh(), craftMaterials(), "untitled.mtl", obj);
    ok = ok && writeBMP(dir + "Terreno/terreno6.bmp", heightmapPicture(moonRedLevels()));
    ok = ok && writeJPEG(dir + "Texturas/moon.jpg", groundPicture(), 90);
    ok = ok && writePNG(dir + "Texturas/skyboxTwoPlanets.png", skyCross());
    ok = ok && writePNG(dir + "Texturas/Particle.png", particlePicture());
    ok = ok && copyFont(FontFace::Mono, dir + "fuentes/OCR-A.TTF");
    return ok;
}
