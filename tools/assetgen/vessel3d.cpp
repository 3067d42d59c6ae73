// Assets of vessel3d: the settings file, the ground tile, the craft's,
// bomb's and planet's 3DS models with their textures, and a sample BMP
// heightmap (./play vessel3d heightmap.bmp).
#include "assetgen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

using namespace ag;

namespace {

const char* const kDataConf = R"(# vessel3d settings: one setting a line, TYPE:key:value
# TYPE is i (whole number), f (real) or s (text); lines starting with # are notes.

# Window: size in pixels and bits per pixel.
i:width:800
i:height:600
i:bpp:32

# Terrain cells along x and y; (sizex + 1) * (sizey + 1) may not pass 65536.
i:sizex:128
i:sizey:128
# How far the view reaches (the far plane, above 10) and the terrain drawn round the craft.
f:visibility:100

# Homing bombs, and the craft's starting fuel (Space spends 2 a step, an arrow 1).
i:qenemy:3
i:defaultfuel:3000

# Specular colour of the ground (red, green, blue): faint, so that no
# highlight washes out the end message drawn over it.
f:lightr:0.06
f:lightg:0.06
f:lightb:0.06
# Light 0 position x, y, z, w in the camera's frame (w 0: a far light).
f:lights:0.3
f:lightt:0.6
f:lightu:1
f:lightv:0
# Background colour red, green, blue, alpha (the colour of the far haze).
f:ccolorR:0.3
f:ccolorG:0.2
f:ccolorB:0.1
f:ccolorA:1

# Craft start: position x, y, z and speed x, y, z.
f:defaultxpos:64
f:defaultypos:64
f:defaultzpos:30
f:defaultxspeed:0
f:defaultyspeed:0
f:defaultzspeed:0

# Camera round the craft: heading and elevation (radians) and distance.
f:defaultatcam:0
f:defaultazcam:0.4
f:defaultdistcam:25

# Craft: height of its centre above its lowest point, and its radius.
f:shipheight:1
f:shipradius:1
)";

// ---- 3DS: a keyframer section naming each object, so an importer keeps
// one node per object holding all its meshes (one per material) in
// material order, instead of a node per mesh.

void put16(std::vector<std::uint8_t>& b, unsigned v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

std::vector<std::uint8_t> chunk(unsigned id, const std::vector<std::uint8_t>& body)
{
    std::vector<std::uint8_t> c;
    put16(c, id);
    put32(c, static_cast<std::uint32_t>(body.size() + 6));
    c.insert(c.end(), body.begin(), body.end());
    return c;
}

bool write3DSWithNodes(const std::string& path, const std::vector<Object3ds>& objects,
                       const std::vector<Material>& materials)
{
    if (!write3DS(path, objects, materials))
        return false;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 6 || bytes[0] != 0x4D || bytes[1] != 0x4D)
        return false;
    std::vector<std::uint8_t> keyframer;
    for (size_t k = 0; k < objects.size(); ++k) {
        std::vector<std::uint8_t> id, header;
        put16(id, static_cast<unsigned>(k));
        header.insert(header.end(), objects[k].name.begin(), objects[k].name.end());
        header.push_back(0);
        put16(header, 0);      // flags
        put16(header, 0);
        put16(header, 0xFFFF); // no parent
        std::vector<std::uint8_t> node = chunk(0xB030, id);
        std::vector<std::uint8_t> h = chunk(0xB010, header);
        node.insert(node.end(), h.begin(), h.end());
        std::vector<std::uint8_t> track = chunk(0xB002, node);
        keyframer.insert(keyframer.end(), track.begin(), track.end());
    }
    std::vector<std::uint8_t> kf = chunk(0xB000, keyframer);
    bytes.insert(bytes.end(), kf.begin(), kf.end());
    std::uint32_t total = static_cast<std::uint32_t>(bytes.size());
    for (int k = 0; k < 4; ++k)
        bytes[2 + k] = static_cast<std::uint8_t>(total >> (8 * k));
    return writeFile(path, bytes);
}

// The ground tile's darkest and lightest grey.
const float kTileDark = 0.3f, kTileLight = 0.42f;

Image tinted(const Image& img, Rgb tint)
{
    Image out = img;
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            Rgb c = out.get(x, y);
            out.set(x, y, {c.r * tint.r, c.g * tint.g, c.b * tint.b});
        }
    return out;
}

// The ground tile, one per terrain cell: dark grey dust (the game tints it
// with the ground's brown), low in contrast so it does not shimmer far
// away. Dark, so that the end message's dull red (0.6, 0.3, 0.3) stands
// out against the lit ground; grey, since the game uploads the BMP's
// blue, green, red bytes as red, green, blue.
Image groundTile()
{
    const int n = 32;
    Image img(n, n, 3);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float v = kTileDark + (kTileLight - kTileDark) * fbm(x * 1.0f, y * 1.0f, n, 4, 3, 91, true);
            img.set(x, y, {v, v, v});
        }
    return img;
}

Image planetTexture()
{
    Image img(256, 128, 3);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            float n = fbm(x * 1.0f, y * 1.0f, 256.0f, 6, 4, 21, true);
            Rgb c = n > 0.55f ? Rgb{0.3f, 0.6f, 0.25f} : Rgb{0.12f, 0.3f, 0.8f};
            float lat = std::fabs(y - 64.0f) / 64.0f;
            if (lat > 0.85f)
                c = {0.92f, 0.94f, 0.97f};
            img.set(x, y, c);
        }
    return img;
}

// The craft: z up, centred on its axis, radius 2.5 and lowest point at
// -2.5 (the game draws it at 0.4: radius 1, one unit below its centre).
Mesh craftMesh()
{
    Mesh m = landerMesh();
    Vec3 lo, hi;
    m.bounds(lo, hi);
    float radius = 0;
    for (const Vec3& p : m.pos)
        radius = std::max(radius, std::sqrt(p.x * p.x + p.z * p.z));
    float k = 2.5f / radius;
    scaleMesh(m, {k, k, k});
    swapYZ(m);
    m.bounds(lo, hi);
    translateMesh(m, {0, 0, -2.5f - lo.z});
    return m;
}

// The bomb: nose along +y, 52 wide (1.3 units at the game's 0.025 scale)
// and 40 long (2 units at 0.05).
Mesh bombMesh()
{
    Mesh m = missileMesh();
    Vec3 lo, hi;
    m.bounds(lo, hi);
    float width = std::max(hi.x - lo.x, hi.z - lo.z);
    scaleMesh(m, {52 / width, 40 / (hi.y - lo.y), 52 / width});
    m.bounds(lo, hi);
    translateMesh(m, (lo + hi) * -0.5f);
    return m;
}

// The overlay's planet: the half of a sphere of radius 200 that faces the
// viewer (+z). The overlay draws it without a depth test, so a closed
// sphere would show its far side through the near one.
Mesh planetMesh()
{
    Mesh m = sphereMesh(200, 32, 24);
    swapYZ(m); // poles on the z axis
    Mesh half;
    half.uv = {};
    for (const Face& f : m.faces) {
        const Vec3 c = (m.pos[f.v[0]] + m.pos[f.v[1]] + m.pos[f.v[2]]) * (1.0f / 3);
        if (c.z < 0)
            continue;
        int v[3];
        for (int k = 0; k < 3; ++k)
            v[k] = half.addVertex(m.pos[f.v[k]], m.uv.empty() ? Vec2{} : m.uv[f.v[k]]);
        half.addTriangle(v[0], v[1], v[2]);
    }
    return half;
}

// The sample heightmap: 128 x 128, blue = height level (10 / 255 units a
// level), smooth wrapping hills with flat ground under the start and in a
// few more places.
Image heightmap()
{
    const int n = 128;
    Heightfield hf = noiseHeightfield(n, n, 913, 4, 4, 10.0f, 230.0f, true);
    addCrater(hf, 30, 95, 10, 60, true);
    addCrater(hf, 100, 30, 8, 50, true);
    flattenPad(hf, 64, 64, 7, 120.0f, 5);
    flattenPad(hf, 20, 20, 5, 60.0f, 4);
    flattenPad(hf, 100, 100, 5, 180.0f, 4);
    flattenPad(hf, 96, 60, 4, 90.0f, 4);
    Image img(n, n, 3);
    for (int i = 0; i < n; ++i)     // terrain x: picture rows from the bottom
        for (int j = 0; j < n; ++j) { // terrain y: picture columns
            float v = std::clamp(std::round(hf.at(i, j)), 0.0f, 255.0f) / 255.0f;
            img.set(j, n - 1 - i, {v, v, v});
        }
    return img;
}

} // namespace

ASSETGEN_RECIPE(vessel3d)
{
    bool ok = writeFile(dir + "data.conf", std::string(kDataConf));
    ok = ok && makeDirs(dir + "Texturas") && makeDirs(dir + "Modelos");
    ok = ok && writeBMP(dir + "Texturas/tile.bmp", groundTile());
    ok = ok && writePNG(dir + "Texturas/pondra1.png", tinted(metalTexture(128, 31), {0.95f, 0.95f, 1.0f}));
    ok = ok && writePNG(dir + "Texturas/pondra2.png", tinted(metalTexture(128, 32), {0.35f, 0.35f, 0.4f}));
    ok = ok && writePNG(dir + "Texturas/pondra3.png", tinted(metalTexture(128, 33), {1.0f, 0.8f, 0.3f}));
    ok = ok && writePNG(dir + "Texturas/planeta.png", planetTexture());

    std::vector<Material> craftMaterials(3);
    const char* names[3] = {"casco", "ventana", "dorado"};
    const char* skins[3] = {"pondra1.png", "pondra2.png", "pondra3.png"};
    for (int k = 0; k < 3; ++k) {
        craftMaterials[k].name = names[k];
        craftMaterials[k].texture = skins[k];
        craftMaterials[k].diffuse = {0.9f, 0.9f, 0.9f};
        craftMaterials[k].ambient = {0.4f, 0.4f, 0.4f};
    }
    ok = ok && write3DSWithNodes(dir + "Modelos/pondra.3ds", {{"pondra", craftMesh()}}, craftMaterials);

    Material bomb;
    bomb.name = "bomba";
    bomb.diffuse = {0.55f, 0.15f, 0.1f};
    bomb.ambient = {0.3f, 0.1f, 0.1f};
    bomb.specular = {0.8f, 0.8f, 0.8f};
    ok = ok && write3DSWithNodes(dir + "Modelos/bombmodel.3ds", {{"bomba", bombMesh()}}, {bomb});

    Material planet;
    planet.name = "planeta";
    planet.texture = "planeta.png";
    planet.diffuse = {0.3f, 0.7f, 1.0f};
    planet.ambient = {0.2f, 0.4f, 0.5f};
    ok = ok && write3DSWithNodes(dir + "Modelos/planeta.3ds", {{"planeta", planetMesh()}}, {planet});

    ok = ok && writeBMP(dir + "heightmap.bmp", heightmap());
    return ok;
}
