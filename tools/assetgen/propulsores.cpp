// Assets of propulsores: the spider-legged craft and the enemy saucer
// (OBJ + MTL), the craft texture, the PNG heightmap with its landing pad,
// the ground picture, the star box cross, the exhaust glow and the font.
#include "assetgen.h"

#include <algorithm>
#include <cmath>

using namespace ag;

namespace {

constexpr int kMapa = 256; // heightmap side in pixels

// A rod of radius r from a to b.
Mesh rod(Vec3 a, Vec3 b, float r, int segments = 10)
{
    const Vec3 along = b - a;
    Mesh m = cylinderMesh(r, length(along), segments);
    const Vec3 w = normalize(along);
    if (std::fabs(w.y) < 0.999f)
        rotateMesh(m, normalize(cross({0, 1, 0}, w)), std::acos(std::clamp(w.y, -1.0f, 1.0f)));
    else if (w.y < 0)
        rotateMesh(m, {1, 0, 0}, 3.14159265f);
    translateMesh(m, (a + b) * 0.5f);
    return m;
}

// The craft in model units (drawn at a tenth): base at y = 0, a pod on four
// legs, the main nozzle under the pod at about (-0.055, 1.965, 0.166), a
// mast carrying the yaw thrusters at (1.713, 6.028, -0.405) and
// (-1.777, 6.029, -0.401), side thrusters on the pod's skin.
Mesh craftMesh()
{
    Mesh m;
    m.groups = {"pod"};
    const Vec3 centro{-0.05f, 0.0f, 0.15f};
    Mesh pod = latheMesh({{0.0f, 1.97f}, {0.36f, 2.0f}, {0.6f, 2.15f}, {0.64f, 2.4f}, {0.58f, 2.75f},
                          {0.42f, 3.02f}, {0.16f, 3.18f}, {0.0f, 3.2f}},
                         28, false, false);
    translateMesh(pod, centro);
    m.append(pod, 0, "pod");
    Mesh bell = latheMesh({{0.24f, 1.64f}, {0.17f, 1.76f}, {0.12f, 1.88f}, {0.1f, 1.98f}}, 18, false, false);
    translateMesh(bell, {-0.055f, 0.0f, 0.166f});
    m.append(bell, 1, "nozzle");
    // Side thrusters: small blocks where the exhaust leaves.
    const Vec3 lados[] = {{-0.70f, 2.088f, 0.163f}, {0.61f, 2.056f, 0.163f}, {-0.016f, 2.204f, 0.74f},
                          {-0.037f, 2.218f, -0.44f}};
    for (const Vec3& p : lados) {
        Mesh b = boxMesh({0.14f, 0.14f, 0.14f});
        translateMesh(b, p);
        m.append(b, 1, "thrusters");
    }
    // Legs and feet.
    const Vec3 pies[] = {{-1.45f, 0.0f, -0.3f}, {1.35f, 0.0f, -0.3f}, {-1.45f, 0.0f, 0.62f}, {1.35f, 0.0f, 0.62f}};
    for (const Vec3& pie : pies) {
        const Vec3 arriba{centro.x + (pie.x > 0 ? 0.45f : -0.45f), 2.25f, pie.z * 0.5f + 0.07f};
        const Vec3 rodilla{pie.x * 0.85f, 0.9f, pie.z};
        m.append(rod(arriba, rodilla, 0.055f), 1, "legs");
        m.append(rod(rodilla, {pie.x, 0.06f, pie.z}, 0.045f), 1, "legs");
        Mesh plato = cylinderMesh(0.14f, 0.06f, 14);
        translateMesh(plato, {pie.x, 0.03f, pie.z});
        m.append(plato, 1, "legs");
    }
    // Mast and the bar with the yaw thrusters.
    m.append(rod({-0.05f, 3.1f, 0.12f}, {-0.03f, 5.98f, -0.4f}, 0.07f), 1, "mast");
    m.append(rod({-1.70f, 6.03f, -0.401f}, {1.64f, 6.03f, -0.405f}, 0.06f), 1, "mast");
    for (const Vec3& p : {Vec3{1.713f, 6.028f, -0.405f}, Vec3{-1.777f, 6.029f, -0.401f}}) {
        Mesh b = boxMesh({0.14f, 0.16f, 0.16f});
        translateMesh(b, {p.x > 0 ? p.x - 0.07f : p.x + 0.07f, p.y, p.z});
        m.append(b, 2, "mast");
    }
    // The game samples the texture at (u, 1 - v) of a picture uploaded
    // bottom row first: v here counts from the top of the picture.
    for (Vec2& t : m.uv)
        t.y = 1.0f - t.y;
    return m;
}

std::vector<Material> craftMaterials()
{
    Material hull;
    hull.name = "casco";
    hull.diffuse = {0.8f, 0.8f, 0.82f};
    hull.texture = "SpiderTex.jpg";
    Material detail;
    detail.name = "detalle";
    detail.diffuse = {0.3f, 0.3f, 0.33f};
    Material accent;
    accent.name = "luces";
    accent.diffuse = {0.9f, 0.5f, 0.1f};
    return {hull, detail, accent};
}

// The enemy saucer, about 0.8 units across as drawn (no scaling).
Mesh enemyMesh()
{
    Mesh m = saucerMesh();
    scaleMesh(m, {0.2f, 0.2f, 0.2f});
    for (Vec2& t : m.uv)
        t.y = 1.0f - t.y;
    return m;
}

std::vector<Material> enemyMaterials()
{
    Material hull;
    hull.name = "casco_enemigo";
    hull.diffuse = {0.55f, 0.2f, 0.25f};
    hull.texture = "SpiderTex.jpg";
    Material dark;
    dark.name = "oscuro";
    dark.diffuse = {0.15f, 0.15f, 0.18f};
    Material glow;
    glow.name = "cupula";
    glow.diffuse = {0.4f, 0.9f, 0.6f};
    return {hull, dark, glow};
}

// Craft texture: brushed plates with orange warning bands near the top of
// the picture and a dark band near the bottom.
Image craftTexture()
{
    Image img = toRGB(metalTexture(256, 1107));
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const bool banda = (y / 8) % 6 == 0;
            if (banda && y < 128)
                img.set(x, y, {0.85f, 0.45f, 0.1f}, 0.55f);
            else if (banda)
                img.set(x, y, {0.1f, 0.1f, 0.12f}, 0.5f);
        }
    return img;
}

// Heights in red levels, indexed (column, row from the bottom) as the game
// reads the picture: world x = column * 100 / 255, z = row * 100 / 255.
Heightfield heightsRed()
{
    Heightfield hf = noiseHeightfield(kMapa, kMapa, 71107, 5, 5, 30.0f, 200.0f);
    const struct { float c, r, radius, depth; } craters[] = {
        {60, 60, 22, 45}, {190, 80, 16, 35}, {90, 150, 12, 30}, {200, 170, 18, 40},
        {40, 200, 10, 25}, {150, 40, 9, 22},  {120, 100, 7, 18}, {225, 230, 8, 20},
    };
    for (const auto& k : craters)
        addCrater(hf, k.c, k.r, k.radius, k.depth);
    // The landing pad: world x 40-60, z 80-95, flat at red 64 (height 1),
    // blended into the hills over 14 pixels.
    const float c0 = 40 * 2.55f, c1 = 60 * 2.55f, r0 = 80 * 2.55f, r1 = 95 * 2.55f;
    for (int r = 0; r < kMapa; ++r)
        for (int c = 0; c < kMapa; ++c) {
            const float dx = std::max({c0 - c, 0.0f, c - c1});
            const float dz = std::max({r0 - r, 0.0f, r - r1});
            const float d = std::hypot(dx, dz);
            const float t = std::clamp(d / 14.0f, 0.0f, 1.0f);
            const float k = t * t * (3 - 2 * t);
            hf.at(c, r) = 64.0f + (hf.at(c, r) - 64.0f) * k;
        }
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
            std::uint8_t* p = img.at(c, hf.h - 1 - r);
            p[0] = red;
            p[1] = red;
            p[2] = red;
        }
    return img;
}

// World height at (x, z), as the game samples the picture.
float worldHeight(const Heightfield& hf, float x, float z)
{
    const int c = std::clamp(static_cast<int>(255.0f * x / 100.0f), 0, kMapa - 1);
    const int r = std::clamp(static_cast<int>(255.0f * z / 100.0f), 0, kMapa - 1);
    return 4.0f * hf.at(c, r) / 256.0f;
}

// The ground picture: the terrain spans texture coordinates 0 to 0.8 (world
// x = 125 u, z = 125 t, t counted from the picture's bottom row). Moon dust
// shaded by the relief, with the pad outlined.
Image groundPicture(const Heightfield& hf)
{
    const int n = 512;
    Image dust = toRGB(regolithTexture(n, 3131));
    Image img(n, n, 3);
    const Vec3 sol = normalize({-0.6f, 0.8f, 0.35f});
    for (int py = 0; py < n; ++py)
        for (int px = 0; px < n; ++px) {
            const float x = 125.0f * (px + 0.5f) / n, z = 125.0f * (1.0f - (py + 0.5f) / n);
            const float e = 0.8f;
            const float hx = worldHeight(hf, x + e, z) - worldHeight(hf, x - e, z);
            const float hz = worldHeight(hf, x, z + e) - worldHeight(hf, x, z - e);
            const Vec3 normal = normalize({-hx / (2 * e), 1.0f, -hz / (2 * e)});
            const float luz = 0.55f + 0.6f * std::max(0.0f, dot(normal, sol));
            Rgb c = dust.get(px, py);
            c = {c.r * luz, c.g * luz, c.b * luz};
            const bool enPad = x >= 40 && x <= 60 && z >= 80 && z <= 95;
            const bool borde = enPad && (x < 41 || x > 59 || z < 81 || z > 94);
            if (borde)
                c = {0.95f, 0.75f, 0.2f};
            else if (enPad)
                c = {c.r * 1.15f, c.g * 1.15f, c.b * 1.2f};
            img.set(px, py, {std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f)});
        }
    return img;
}

// The star box cross as the game cuts it: +y in the top row's third cell;
// the middle row -x, -z (also shown, turned, on +z), +x; -y in the bottom
// row's third cell. Each cell shows the sky in the direction it covers.
struct Cara {
    float u0, u1, v0, v1;
    Vec3 p00, p10, p01, p11; // corners at (u0, v0), (u1, v0), (u0, v1), (u1, v1)
};

const Cara kCaras[] = {
    {0.25f, 0.5f, 0.334f, 0.66f, {-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}},  // -z
    {0.5f, 0.75f, 0.334f, 0.66f, {1, -1, -1}, {1, -1, 1}, {1, 1, -1}, {1, 1, 1}},      // +x
    {0.0f, 0.25f, 0.334f, 0.66f, {-1, 1, 1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}},  // -x
    {0.5f, 0.75f, 0.66f, 1.0f, {1, 1, -1}, {-1, 1, -1}, {1, 1, 1}, {-1, 1, 1}},        // +y
    {0.51f, 0.749f, 0.01f, 0.334f, {1, -1, -1}, {-1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}, // -y
};

Vec3 skyDirection(float u, float v)
{
    for (const Cara& c : kCaras) {
        if (u < c.u0 || u > c.u1 || v < c.v0 || v > c.v1)
            continue;
        const float s = (u - c.u0) / (c.u1 - c.u0), t = (v - c.v0) / (c.v1 - c.v0);
        return normalize(c.p00 * ((1 - s) * (1 - t)) + c.p10 * (s * (1 - t)) + c.p01 * ((1 - s) * t) +
                         c.p11 * (s * t));
    }
    return {0, 0, 0};
}

Image skyCross()
{
    Sky sky;
    sky.seed = 1107;
    sky.stars = 12000;
    sky.nebula = 0.3f;
    const int w = 1024, h = 768;
    Image img = renderSky(w, h, sky, [](float u, float v) {
        // Picture rows run top down; the game's v runs bottom up.
        const Vec3 d = skyDirection(u, 1.0f - v);
        return length(d) > 0 ? d : Vec3{0, 0, -1};
    });
    // Outside the cross: black.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (length(skyDirection((x + 0.5f) / w, 1.0f - (y + 0.5f) / h)) == 0)
                img.set(x, y, {0, 0, 0});
    return img;
}

// A round glow on black, symmetric about its centre.
Image particlePicture()
{
    const int n = 64;
    Image img(n, n, 3);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(x - (n - 1) / 2.0f, y - (n - 1) / 2.0f) / (n / 2.0f);
            const float g = std::clamp(1.0f - d, 0.0f, 1.0f);
            const float k = g * g * (3 - 2 * g);
            img.set(x, y, {k, k, k});
        }
    return img;
}

} // namespace

ASSETGEN_RECIPE(propulsores)
{
    bool ok = makeDirs(dir + "textures") && makeDirs(dir + "TextObj") && makeDirs(dir + "X");
    const Heightfield hf = heightsRed();
    ok = ok && writeBMP(dir + "textures/particle.bmp", particlePicture());
    ok = ok && writeJPEG(dir + "TextObj/SpiderTex.jpg", craftTexture(), 90);
    ok = ok && writeJPEG(dir + "textures/textureMoon.jpg", groundPicture(hf), 90);
    ok = ok && writePNG(dir + "textures/defaulImgGen.png", heightmapPicture(hf));
    ok = ok && writeJPEG(dir + "textures/skyboxTextureSpace.jpg", skyCross(), 90);
    ObjOptions sinNormales;
    sinNormales.normals = false;
    ok = ok && writeOBJ(dir + "X/Nave_sin_normales_y_material.obj", craftMesh(), craftMaterials(),
                        "Nave_sin_normales_y_material.mtl", sinNormales);
    ok = ok && writeOBJ(dir + "X/Nave_mala_mas_poligonos_con_normales_y_material.obj", enemyMesh(),
                        enemyMaterials(), "Nave_mala_mas_poligonos_con_normales_y_material.mtl");
    ok = ok && copyFont(FontFace::Sans, dir + "treai.ttf");
    return ok;
}
