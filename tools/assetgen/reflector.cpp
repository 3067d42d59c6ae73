// Assets of reflector: the grey heightmap, ground and sky textures, the two
// 3DS models with their skins, and the font, all in the run folder.
#include "assetgen.h"

#include <algorithm>
#include <cmath>

using namespace ag;

namespace {

constexpr int mapSide = 201; // extents 2000 x 2000

float smoothstep(float a, float b, float x)
{
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Heights in grey levels, indexed by the game's rows (row 0 is z = 0).
Heightfield moonHeights()
{
    Heightfield hf = noiseHeightfield(mapSide, mapSide, 1107, 5, 5, 4.0f, 48.0f);
    // Mountains along the edges, under the sky walls.
    for (int r = 0; r < mapSide; ++r)
        for (int c = 0; c < mapSide; ++c) {
            float edge = std::max(std::abs(c - 100.0f), std::abs(r - 100.0f)) / 100.0f;
            float ridge = fbm(c * 1.0f, r * 1.0f, 64.0f, 4, 3, 77, false);
            hf.at(c, r) += smoothstep(0.72f, 1.0f, edge) * (90.0f + 110.0f * ridge);
        }
    // Craters, none under the start.
    const struct { float c, r, radius, depth; } craters[] = {
        {60, 60, 12, 14}, {140, 70, 9, 12}, {55, 135, 8, 10}, {150, 125, 14, 16},
        {100, 40, 7, 9},  {35, 95, 6, 8},   {165, 165, 7, 9}, {120, 105, 5, 7},
    };
    for (const auto& k : craters)
        addCrater(hf, k.c, k.r, k.radius, k.depth);
    // Flat landing ground: under the start (x 1000, z 1497) and a few more.
    flattenPad(hf, 100, 150, 9, 10.0f, 6);
    flattenPad(hf, 70, 118, 6, 18.0f, 5);
    flattenPad(hf, 132, 112, 6, 14.0f, 5);
    flattenPad(hf, 100, 95, 5, 22.0f, 5);
    flattenPad(hf, 82, 160, 5, 8.0f, 4);
    for (float& v : hf.v)
        v = std::clamp(v, 0.0f, 255.0f);
    return hf;
}

Image heightImage(const Heightfield& hf)
{
    // Picture rows run top down, the game's rows bottom up.
    return flipVertical(heightfieldToGrey(hf, 0.0f, 255.0f));
}

// The sky strip: four walls side by side, going round the map
// (z = 0, x = X, z = Z, x = 0), ground line at the bottom.
Image skyStrip()
{
    const float X = 2000, Z = 2000, H = 4000;
    const float eyeX = 1000, eyeY = 150, eyeZ = 1000;
    Sky sky;
    sky.seed = 31;
    sky.stars = 9000;
    sky.nebula = 0.3f;
    auto wallPoint = [&](float s, float t) {
        float y = t * H;
        float k = s * 4.0f;
        int wall = std::min(3, static_cast<int>(k));
        float f = k - wall;
        switch (wall) {
        case 0: return Vec3(f * X, y, 0);
        case 1: return Vec3(X, y, f * Z);
        case 2: return Vec3(X - f * X, y, Z);
        default: return Vec3(0, y, Z - f * Z);
        }
    };
    Image img = renderSky(2048, 512, sky, [&](float u, float v) {
        Vec3 p = wallPoint(u, 1.0f - v);
        return normalize(Vec3(p.x - eyeX, p.y - eyeY, p.z - eyeZ));
    });
    // A pale glow over the horizon and a distant blue planet on one wall.
    for (int y = 0; y < img.h; ++y) {
        float t = 1.0f - (y + 0.5f) / img.h;
        float glow = 0.25f * std::exp(-t * 30.0f);
        for (int x = 0; x < img.w; ++x) {
            Rgb c = img.get(x, y);
            c.r = std::min(1.0f, c.r + glow * 0.8f);
            c.g = std::min(1.0f, c.g + glow * 0.85f);
            c.b = std::min(1.0f, c.b + glow);
            img.set(x, y, c);
        }
    }
    const float pcx = 300, pcy = 330, pr = 46;
    for (int y = static_cast<int>(pcy - pr - 2); y <= pcy + pr + 2; ++y)
        for (int x = static_cast<int>(pcx - pr - 2); x <= pcx + pr + 2; ++x) {
            float dx = (x - pcx) / pr, dy = (y - pcy) / pr;
            float d = dx * dx + dy * dy;
            if (d > 1.0f)
                continue;
            float n = fbm(x * 1.0f, y * 1.0f, 64.0f, 4, 4, 5, false);
            float lit = std::clamp(0.25f + 0.9f * (-dx * 0.7f + dy * 0.3f + 0.5f), 0.05f, 1.0f);
            Rgb c = n > 0.55f ? Rgb{0.35f, 0.55f, 0.3f} : Rgb{0.15f, 0.3f, 0.75f};
            if (n > 0.7f)
                c = {0.9f, 0.9f, 0.95f};
            img.set(x, y, {c.r * lit, c.g * lit, c.b * lit}, std::clamp((1.0f - d) * 12.0f, 0.0f, 1.0f));
        }
    return img;
}

// Models are built y up with the nose along -z (as the game shows them)
// and turned into the file's axes: nose along -x, up along +z.
void toShipAxes(Mesh& m)
{
    for (Vec3& p : m.pos)
        p = Vec3(p.z, p.x, p.y);
}

void toEnemyAxes(Mesh& m)
{
    // The enemy is shown turned the other way round: nose along +z.
    for (Vec3& p : m.pos)
        p = Vec3(-p.z, -p.x, p.y);
}

Mesh part(Mesh m, Vec3 at, Vec3 axis = {0, 0, 0}, float angle = 0)
{
    if (angle != 0)
        rotateMesh(m, axis, angle);
    translateMesh(m, at);
    return m;
}

// A four-winged fighter, 4 wide, 2 tall, 6 long, nose along -z.
Mesh shipMesh()
{
    Mesh ship;
    const float pi = 3.14159265f;
    // Fuselage and nose.
    ship.append(part(boxMesh({0.8f, 0.7f, 3.6f}), {0, 0.05f, 0.6f}), 0, "hull");
    Mesh nose = coneMesh(0.42f, 2.2f, 12);
    ship.append(part(nose, {0, 0.05f, -2.2f}, {1, 0, 0}, -pi / 2), 0, "hull");
    ship.append(part(boxMesh({0.5f, 0.3f, 0.9f}), {0, 0.45f, 0.2f}), 1, "canopy");
    // Four wings in an X, with an engine at each root and a cannon at each tip.
    for (int side = -1; side <= 1; side += 2)
        for (int level = -1; level <= 1; level += 2) {
            Mesh wing = boxMesh({1.6f, 0.08f, 1.5f});
            rotateMesh(wing, {0, 0, 1}, side * level * 0.45f);
            translateMesh(wing, {side * 1.15f, level * 0.45f + 0.05f, 1.6f});
            ship.append(wing, 0, "wings");
            Mesh engine = cylinderMesh(0.22f, 1.8f, 10);
            ship.append(part(engine, {side * 0.55f, level * 0.3f + 0.05f, 1.9f}, {1, 0, 0}, pi / 2), 1,
                        "engines");
            Mesh cannon = cylinderMesh(0.05f, 2.2f, 6);
            ship.append(part(cannon, {side * 1.9f, level * 0.82f + 0.05f, 0.8f}, {1, 0, 0}, pi / 2), 1,
                        "cannons");
        }
    // Fit the box exactly: 4 x 2 x 6, centred, bottom at -1.
    Vec3 lo, hi;
    ship.bounds(lo, hi);
    scaleMesh(ship, {4.0f / (hi.x - lo.x), 2.0f / (hi.y - lo.y), 6.0f / (hi.z - lo.z)});
    ship.bounds(lo, hi);
    translateMesh(ship, {-(lo.x + hi.x) / 2, -(lo.y + hi.y) / 2, -(lo.z + hi.z) / 2});
    return ship;
}

// A ball cockpit between two long wing panels, 4 wide, 2 tall, 6 long.
Mesh enemyMesh()
{
    Mesh enemy;
    const float pi = 3.14159265f;
    enemy.append(sphereMesh(0.85f, 16, 10), 0, "cockpit");
    Mesh strut = cylinderMesh(0.18f, 2.8f, 8);
    enemy.append(part(strut, {0, 0, 0}, {0, 0, 1}, pi / 2), 1, "struts");
    for (int side = -1; side <= 1; side += 2) {
        // A flat six-sided panel in the y-z plane, long along z.
        std::vector<Vec2> outline = {{0, -3}, {0.8f, -1.6f}, {0.8f, 1.6f}, {0, 3}, {-0.8f, 1.6f}, {-0.8f, -1.6f}};
        Mesh panel;
        const float x0 = side * 1.85f - 0.07f, x1 = side * 1.85f + 0.07f;
        for (int face = 0; face < 2; ++face) {
            const float x = face == 0 ? x1 : x0;
            int first = static_cast<int>(panel.pos.size());
            for (const Vec2& p : outline)
                panel.addVertex({x, p.x * 1.25f, p.y}, {0.5f + p.y / 6.0f, 0.5f + p.x / 1.6f});
            // +x side counter-clockwise seen from +x, -x side the other way.
            for (int i = 1; i + 1 < 6; ++i) {
                if (face == 0)
                    panel.addTriangle(first, first + i + 1, first + i);
                else
                    panel.addTriangle(first, first + i, first + i + 1);
            }
        }
        // The rim between the two faces.
        for (int i = 0; i < 6; ++i) {
            const Vec2 a = outline[static_cast<size_t>(i)], b = outline[static_cast<size_t>((i + 1) % 6)];
            int v0 = panel.addVertex({x1, a.x * 1.25f, a.y}, {0, 0});
            int v1 = panel.addVertex({x1, b.x * 1.25f, b.y}, {1, 0});
            int v2 = panel.addVertex({x0, b.x * 1.25f, b.y}, {1, 0.05f});
            int v3 = panel.addVertex({x0, a.x * 1.25f, a.y}, {0, 0.05f});
            panel.addQuad(v0, v3, v2, v1);
        }
        enemy.append(panel, 1, "wings");
    }
    Vec3 lo, hi;
    enemy.bounds(lo, hi);
    scaleMesh(enemy, {4.0f / (hi.x - lo.x), 2.0f / (hi.y - lo.y), 6.0f / (hi.z - lo.z)});
    enemy.bounds(lo, hi);
    translateMesh(enemy, {-(lo.x + hi.x) / 2, -(lo.y + hi.y) / 2, -(lo.z + hi.z) / 2});
    return enemy;
}

Image tinted(Image img, Rgb tint)
{
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            Rgb c = img.get(x, y);
            img.set(x, y, {c.r * tint.r, c.g * tint.g, c.b * tint.b});
        }
    return img;
}

Image shipSkin()
{
    Image img = metalTexture(256, 41);
    // Red squadron stripes and dark panels.
    fillRect(img, 0, 96, 256, 18, {0.75f, 0.12f, 0.1f});
    fillRect(img, 0, 150, 256, 8, {0.75f, 0.12f, 0.1f});
    fillRect(img, 200, 0, 30, 256, {0.3f, 0.3f, 0.33f}, 0.6f);
    return img;
}

Image enemySkin()
{
    Image img = tinted(metalTexture(256, 52), {0.45f, 0.47f, 0.55f});
    // Wing spars radiating from the centre.
    for (int i = 0; i < 256; ++i) {
        fillRect(img, i, 126, 1, 4, {0.15f, 0.15f, 0.18f});
        fillRect(img, 126, i, 4, 1, {0.15f, 0.15f, 0.18f});
        fillRect(img, i, i, 2, 2, {0.18f, 0.18f, 0.22f});
        fillRect(img, 255 - i, i, 2, 2, {0.18f, 0.18f, 0.22f});
    }
    return img;
}

} // namespace

ASSETGEN_RECIPE(reflector)
{
    bool ok = true;
    ok &= writeBMP(dir + "hmap.bmp", heightImage(moonHeights()));
    ok &= writeJPEG(dir + "lunita.jpg", regolithTexture(512, 2024), 92);
    ok &= writeJPEG(dir + "korvane.jpg", skyStrip(), 92);
    ok &= writePNG(dir + "x.png", shipSkin());
    ok &= writePNG(dir + "tie.png", enemySkin());

    std::vector<Material> shipMaterials(2);
    shipMaterials[0].name = "Hull";
    shipMaterials[0].texture = "x.png";
    shipMaterials[1].name = "Detail";
    shipMaterials[1].diffuse = {0.3f, 0.3f, 0.32f};
    Mesh ship = shipMesh();
    toShipAxes(ship);
    ok &= write3DS(dir + "X.3ds", {{"XWing", ship}}, shipMaterials);

    std::vector<Material> enemyMaterials(2);
    enemyMaterials[0].name = "Cockpit";
    enemyMaterials[0].texture = "tie.png";
    enemyMaterials[1].name = "Panels";
    enemyMaterials[1].texture = "tie.png";
    Mesh enemy = enemyMesh();
    toEnemyAxes(enemy);
    ok &= write3DS(dir + "Tie.3ds", {{"Tie", enemy}}, enemyMaterials);

    ok &= copyFont(FontFace::Sans, dir + "Arial.ttf");
    return ok;
}
