// Assets of alunizaje: the height file and its relief texture, the star
// sky, the metal and flame textures, the menu, settings, credits and
// controls screens, the highlight frame, the font, and the module and
// missile models with their material libraries.
#include "assetgen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace ag;

constexpr float kPi = 3.14159265358979f;

// ---------------------------------------------------------------- terrain

constexpr int kLado = 358;       // grid points along x and z
// Grid index of the start pad along both axes. alturas also tells the start pad apart by its x
// alone, so another pad placed at x = 110 would be forced to kPadByte as well.
constexpr int kInicio = 110;     // the module starts above grid (110, 110)
constexpr int kPadByte = 96;     // the start pad's height (0.75 units)
constexpr int kRugosidad = 42;   // rubble step, above the 38 that still counts as flat

// Centre and half-width in grid points. alturas levels half + 1 points each way and indexes the
// grid without a bounds check, so x and z must keep at least half + 1 points from the borders 0
// and 357.
struct Pad {
    int x, z, half;
};
// The start pad and a few more landing sites around the map.
const Pad kPads[] = {{kInicio, kInicio, 5}, {200, 80, 4}, {60, 250, 4}, {290, 290, 4}, {170, 190, 4}};

// Heights in byte units, indexed [x][z] through Heightfield::at(x, z).
Heightfield alturas(Heightfield& suave) {
    suave = noiseHeightfield(kLado, kLado, 4101, 6, 5, 20.0f, 190.0f);
    Rng rng(77);
    for (int i = 0; i < 40; ++i) {
        float cx = rng.range(10, kLado - 10), cz = rng.range(10, kLado - 10);
        addCrater(suave, cx, cz, rng.range(4, 18), rng.range(15, 45));
    }
    for (const Pad& p : kPads) {
        // The start pad gets a fixed height; the others keep whatever the ground has at their
        // centre once the craters are in, so they sit naturally in the terrain.
        float h = p.x == kInicio ? static_cast<float>(kPadByte) : suave.at(p.x, p.z);
        flattenPad(suave, p.x, p.z, p.half + 2, h, 6);
    }
    // Leaves headroom for the rubble: the ceiling is 255 - 42 = 213, so a raised point reaches 255
    // at most and still fits the byte that escribirHmp stores.
    for (float& v : suave.v)
        v = std::clamp(v, 0.0f, 255.0f - kRugosidad);
    // Rubble: alternate points stand one step higher, so every cell off the
    // pads has corners too far apart to land on.
    Heightfield hf = suave;
    for (int x = 0; x < kLado; ++x)
        for (int z = 0; z < kLado; ++z) {
            // The test is a square one, reaching half + 1 points from the centre. The start pad
            // therefore covers 104 to 116 on each axis, 13 by 13 points without rubble.
            bool enPad = false;
            for (const Pad& p : kPads)
                if (std::abs(x - p.x) <= p.half + 1 && std::abs(z - p.z) <= p.half + 1)
                    enPad = true;
            if (enPad)
                hf.at(x, z) = std::round(suave.at(x, z));
            else
                hf.at(x, z) = std::round(suave.at(x, z)) + ((x + z) % 2 ? kRugosidad : 0);
        }
    // Rounding each point separately could still leave steps of one byte inside a pad, so the
    // centre's rounded height is copied over the same half + 1 square.
    for (const Pad& p : kPads) // an exactly equal byte over each pad
        for (int x = p.x - p.half - 1; x <= p.x + p.half + 1; ++x)
            for (int z = p.z - p.half - 1; z <= p.z + p.half + 1; ++z)
                hf.at(x, z) = std::round(suave.at(p.x, p.z));
    return hf;
}

// Writes a 100-byte header followed by one byte per grid point, 100 + 358 * 358 = 128264 bytes in
// all. Header bytes that are not set below stay zero.
bool escribirHmp(const std::string& path, const Heightfield& hf) {
    std::vector<std::uint8_t> b(100 + static_cast<size_t>(kLado) * kLado, 0);
    // Stores the low byte first by shifting, so the file comes out the same whatever the byte
    // order of the machine that runs the tool.
    auto put32 = [&](size_t at, std::int32_t v) {
        for (int k = 0; k < 4; ++k)
            b[at + k] = static_cast<std::uint8_t>((static_cast<std::uint32_t>(v) >> (8 * k)) & 0xFF);
    };
    put32(0, kLado);
    put32(4, kLado);
    const char firma[] = "alunizaje height map";
    // sizeof counts the closing zero too, so 21 bytes go in at offset 8, well short of the data at
    // offset 100.
    std::memcpy(&b[8], firma, sizeof firma);
    for (int x = 0; x < kLado; ++x)
        for (int z = 0; z < kLado; ++z)
            b[100 + static_cast<size_t>(x) * kLado + z] =
                static_cast<std::uint8_t>(std::clamp(hf.at(x, z), 0.0f, 255.0f));
    return writeFile(path, b);
}

// The ground picture: shaded relief of the smooth heights with a little of
// the rubble, the pads painted in; image column = grid x, bottom row = grid z 0.
Image texturaLuna(const Heightfield& suave, const Heightfield& hf) {
    const int n = 512;
    // With a 15% share, the 42-unit rubble step shrinks to about 6 units, enough to roughen the
    // shading without the checkerboard taking over.
    Heightfield mezcla(kLado, kLado);
    for (size_t i = 0; i < mezcla.v.size(); ++i)
        mezcla.v[i] = suave.v[i] * 0.85f + hf.v[i] * 0.15f;
    Image relieve = shadedRelief(mezcla, 0.04f, {0.30f, 0.29f, 0.28f}, {0.78f, 0.76f, 0.72f});
    Image img(n, n, 3);
    for (int py = 0; py < n; ++py)
        for (int px = 0; px < n; ++px) {
            // Maps pixel centres to grid coordinates. The 358 points are spread over 512 pixels,
            // so px = 0 gives about -0.15 and px = 511 about 357.15, both slightly outside the
            // grid.
            float gx = (px + 0.5f) * kLado / n - 0.5f;
            // Rows are counted from the bottom here, which puts z = 0 on the last picture row.
            float gz = (n - 1 - py + 0.5f) * kLado / n - 0.5f;
            // The upper limit is kLado - 2 because the blend also reads x0 + 1 and z0 + 1. Beyond
            // the border the clamped fractions become 0 or 1, so the outermost relief pixel is
            // repeated.
            int x0 = std::clamp(static_cast<int>(std::floor(gx)), 0, kLado - 2);
            int z0 = std::clamp(static_cast<int>(std::floor(gz)), 0, kLado - 2);
            float fx = std::clamp(gx - x0, 0.0f, 1.0f), fz = std::clamp(gz - z0, 0.0f, 1.0f);
            Rgb c{};
            const Rgb a = relieve.get(x0, z0), b = relieve.get(x0 + 1, z0);
            const Rgb d = relieve.get(x0, z0 + 1), e = relieve.get(x0 + 1, z0 + 1);
            // Bilinear blend: first along x on rows z0 and z0 + 1, then between the two rows by
            // fz, for each colour channel.
            c.r = (a.r * (1 - fx) + b.r * fx) * (1 - fz) + (d.r * (1 - fx) + e.r * fx) * fz;
            c.g = (a.g * (1 - fx) + b.g * fx) * (1 - fz) + (d.g * (1 - fx) + e.g * fx) * fz;
            c.b = (a.b * (1 - fx) + b.b * fx) * (1 - fz) + (d.b * (1 - fx) + e.b * fx) * fz;
            float grano = 0.9f + 0.2f * valueNoise(px * 0.9f, py * 0.9f, 5);
            c = {c.r * grano, c.g * grano, c.b * grano};
            for (const Pad& p : kPads) {
                float dx = std::fabs(gx - p.x), dz = std::fabs(gz - p.z);
                // The larger of the two distances gives square outlines. For the start pad (half
                // 5) the orange border runs from 4.4 to 5.5 and the cross arms end before 3.5; the
                // rest is dimmed and lifted towards grey. All of it stays inside the half + 1
                // square that alturas levelled.
                float m = std::max(dx, dz);
                if (m <= p.half + 0.5f) {
                    bool borde = m > p.half - 0.6f;
                    bool cruz = (dx < 0.35f || dz < 0.35f) && m < p.half - 1.5f;
                    if (borde || cruz)
                        c = {0.95f, 0.62f, 0.18f};
                    else
                        c = {c.r * 0.7f + 0.12f, c.g * 0.7f + 0.12f, c.b * 0.7f + 0.12f};
                }
            }
            img.set(px, py, c);
        }
    return img;
}

// ---------------------------------------------------------------- models

struct Parte {
    std::string nombre;
    Mesh malla;
    int material; // 0 metal, 1 gold foil, 2 black
};

// A bar of square section from a to b.
Mesh barra(Vec3 a, Vec3 b, float grosor) {
    Vec3 d = b - a;
    Mesh m = boxMesh({grosor, length(d), grosor});
    Vec3 w = normalize(d);
    // The axis perpendicular to both y and the bar, with acos(w.y) as the angle. A bar along +x
    // gives axis (0, 0, -1) and 90 degrees, which carries +y onto +x.
    Vec3 eje = cross({0, 1, 0}, w);
    if (length(eje) > 1e-6f)
        rotateMesh(m, eje, std::acos(std::clamp(w.y, -1.0f, 1.0f)));
    else if (w.y < 0)
        rotateMesh(m, {1, 0, 0}, kPi);
    translateMesh(m, (a + b) * 0.5f);
    return m;
}

// One flat quad panel (two triangles) with its own texture coordinates.
Mesh panel(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    Mesh m;
    int i0 = m.addVertex(a, {0, 0}), i1 = m.addVertex(b, {1, 0});
    int i2 = m.addVertex(c, {1, 1}), i3 = m.addVertex(d, {0, 1});
    m.addQuad(i0, i1, i2, i3);
    return m;
}

// Takes the mesh by value, so the caller's mesh stays where it was and the shifted copy can go
// straight into a part list.
Mesh moved(Mesh m, Vec3 d) {
    translateMesh(m, d);
    return m;
}

// The module, feet at y = -0.3, footprint +-0.4, top near y = 1.0. Its
// parts are listed in the order the game numbers the groups (the reader
// keeps the newest group first): black parts at 41..46, gold foil at
// 47..49 and 85..87, metal everywhere else.
std::vector<Parte> partesModulo() {
    // Parts are collected by colour and only interleaved at the end, so the push order within each
    // list decides which slot a part gets.
    std::vector<Parte> negras, doradas, blancas;

    // Descent stage: a hexagonal drum from y = 0.0 to 0.3.
    const float rD = 0.32f, y0 = 0.0f, y1 = 0.30f;
    // Corner k of the hexagon, at 30 + 60k degrees. hex(6) falls back on hex(0), so the loops can
    // use k + 1 without wrapping.
    auto hex = [&](int k, float r, float y) {
        float a = kPi / 6 + k * kPi / 3;
        return Vec3{r * std::cos(a), y, r * std::sin(a)};
    };
    for (int k = 0; k < 6; ++k) {
        Vec3 a = hex(k, rD, y0), b = hex(k + 1, rD, y0), c = hex(k + 1, rD, y1), d = hex(k, rD, y1);
        // Bottom k, top k, top k + 1, bottom k + 1: seen from outside this runs counterclockwise,
        // so the foil faces outwards. The cabin panels below use the same order.
        doradas.push_back({"lamina_" + std::to_string(k + 1), panel(a, d, c, b), 1});
    }
    {
        Mesh tapa = latheMesh({{rD, y1}, {0.0f, y1}}, 6, false, false);
        // The 30-degree turn lines up the six-sided lid with the corners that hex gives; the floor
        // below gets the same turn, and the roof a 22.5-degree one to match oct.
        rotateMesh(tapa, {0, 1, 0}, kPi / 6);
        blancas.push_back({"cubierta_superior", tapa, 0});
        Mesh fondo = latheMesh({{0.0f, y0}, {rD, y0}}, 6, false, false);
        rotateMesh(fondo, {0, 1, 0}, kPi / 6);
        blancas.push_back({"cubierta_inferior", fondo, 0});
    }
    for (int k = 0; k < 6; ++k) // corner posts of the drum
        blancas.push_back({"esquina_" + std::to_string(k + 1), barra(hex(k, rD + 0.005f, y0), hex(k, rD + 0.005f, y1), 0.03f), 0});

    // Engine under the drum.
    negras.push_back({"tobera", latheMesh({{0.13f, -0.14f}, {0.09f, -0.06f}, {0.06f, 0.0f}}, 14, false, false), 2});
    negras.push_back({"tobera_interior", latheMesh({{0.0f, -0.02f}, {0.12f, -0.135f}}, 14, false, false), 2});

    // Ascent stage: an octagonal cabin from 0.30 to 0.72, in upper and lower panels.
    auto oct = [&](int k, float r, float y) {
        float a = kPi / 8 + k * kPi / 4;
        return Vec3{r * std::cos(a), y, r * std::sin(a)};
    };
    const float rA = 0.26f, rB = 0.22f;
    for (int k = 0; k < 8; ++k) {
        // The lower band is vertical at radius 0.26; the upper one leans in from 0.26 to 0.22 at y
        // = 0.72, where the roof profile starts with the same radius.
        blancas.push_back({"cabina_baja_" + std::to_string(k + 1),
                           panel(oct(k, rA, 0.30f), oct(k, rA, 0.52f), oct(k + 1, rA, 0.52f), oct(k + 1, rA, 0.30f)), 0});
        blancas.push_back({"cabina_alta_" + std::to_string(k + 1),
                           panel(oct(k, rA, 0.52f), oct(k, rB, 0.72f), oct(k + 1, rB, 0.72f), oct(k + 1, rA, 0.52f)), 0});
    }
    {
        Mesh techo = latheMesh({{rB, 0.72f}, {0.12f, 0.76f}, {0.0f, 0.76f}}, 8, false, false);
        rotateMesh(techo, {0, 1, 0}, kPi / 8);
        blancas.push_back({"techo", techo, 0});
    }
    // Windows on the front (-z), the top hatch and the antenna dish.
    {
        Mesh v1 = boxMesh({0.11f, 0.08f, 0.02f});
        rotateMesh(v1, {1, 0, 0}, -0.2f);
        negras.push_back({"ventana_izquierda", moved(v1, {-0.08f, 0.60f, -0.245f}), 2});
        Mesh v2 = boxMesh({0.11f, 0.08f, 0.02f});
        rotateMesh(v2, {1, 0, 0}, -0.2f);
        negras.push_back({"ventana_derecha", moved(v2, {0.08f, 0.60f, -0.245f}), 2});
        negras.push_back({"escotilla", moved(cylinderMesh(0.07f, 0.03f, 12), {0, 0.775f, 0}), 2});
        Mesh plato = latheMesh({{0.0f, 0.0f}, {0.09f, 0.035f}}, 12, false, false);
        rotateMesh(plato, {1, 0, 0}, -0.6f);
        negras.push_back({"antena_plato", moved(plato, {0.14f, 0.93f, 0.10f}), 2});
    }
    // The mast ends at (0.14, 0.93, 0.10), the same point to which the dish was moved, so both
    // need changing together.
    blancas.push_back({"antena_mastil", barra({0.12f, 0.74f, 0.08f}, {0.14f, 0.93f, 0.10f}, 0.018f), 0});
    blancas.push_back({"antena_vhf_1", barra({-0.15f, 0.72f, 0.05f}, {-0.22f, 0.98f, 0.08f}, 0.01f), 0});
    blancas.push_back({"antena_vhf_2", barra({-0.10f, 0.72f, -0.12f}, {-0.16f, 0.95f, -0.18f}, 0.01f), 0});

    // Four thruster quads on the cabin's corners.
    for (int k = 0; k < 4; ++k) {
        float a = kPi / 4 + k * kPi / 2;
        Vec3 c{0.30f * std::cos(a), 0.56f, 0.30f * std::sin(a)};
        blancas.push_back({"propulsor_" + std::to_string(k + 1), moved(boxMesh({0.06f, 0.06f, 0.06f}), c), 0});
        // The offset 0.055 is half the cube's 0.06 plus half the cone's 0.05. The lower cone is
        // first turned half round about x and then shifted by the same amount downwards.
        blancas.push_back({"propulsor_" + std::to_string(k + 1) + "_arriba",
                           moved(coneMesh(0.02f, 0.05f, 8), c + Vec3{0, 0.055f, 0}), 0});
        Mesh abajo = coneMesh(0.02f, 0.05f, 8);
        rotateMesh(abajo, {1, 0, 0}, kPi);
        blancas.push_back({"propulsor_" + std::to_string(k + 1) + "_abajo", moved(abajo, c + Vec3{0, -0.055f, 0}), 0});
    }

    // Porch, ladder and handrails on the front leg.
    blancas.push_back({"porche", moved(boxMesh({0.16f, 0.02f, 0.10f}), {0, 0.31f, -0.36f}), 0});
    blancas.push_back({"baranda_1", barra({-0.08f, 0.31f, -0.40f}, {-0.08f, 0.42f, -0.30f}, 0.012f), 0});
    blancas.push_back({"baranda_2", barra({0.08f, 0.31f, -0.40f}, {0.08f, 0.42f, -0.30f}, 0.012f), 0});
    for (int s = 0; s < 2; ++s) {
        float x = s ? 0.05f : -0.05f;
        blancas.push_back({"escalera_lado_" + std::to_string(s + 1), barra({x, 0.30f, -0.41f}, {x, -0.20f, -0.45f}, 0.015f), 0});
    }
    for (int r = 0; r < 6; ++r) {
        // Rungs sit in the middle of six equal sections of the rails, following the same slope:
        // the first at t = 0.083 gives y = 0.258, the last at t = 0.917 gives y = -0.158.
        float t = (r + 0.5f) / 6.0f;
        float y = 0.30f - 0.50f * t, z = -0.41f - 0.04f * t;
        blancas.push_back({"peldano_" + std::to_string(r + 1), barra({-0.05f, y, z}, {0.05f, y, z}, 0.012f), 0});
    }

    // Four legs: a main strut, two side braces, two diagonal braces, a foot
    // pad and a contact probe each; the pads sit at (+-0.4, -0.3, +-0.4).
    for (int k = 0; k < 4; ++k) {
        // Signs for k = 0 to 3 are (+, +), (-, +), (-, -) and (+, -) in x and z, so one set of
        // coordinates is mirrored into the four corners.
        float sx = (k == 0 || k == 3) ? 1.0f : -1.0f, sz = (k < 2) ? 1.0f : -1.0f;
        Vec3 pie{0.4f * sx, -0.27f, 0.4f * sz};
        Vec3 arriba{0.26f * sx, 0.26f, 0.26f * sz};
        Vec3 ladoA{0.30f * sx, 0.02f, 0.10f * sz}, ladoB{0.10f * sx, 0.02f, 0.30f * sz};
        // The side braces meet the main strut 60% of the way down, at y = 0.4 * 0.26 - 0.6 * 0.27
        // = -0.058.
        Vec3 medio = arriba * 0.4f + pie * 0.6f;
        std::string n = std::to_string(k + 1);
        blancas.push_back({"pata_" + n, barra(arriba, pie, 0.035f), 0});
        blancas.push_back({"pata_" + n + "_brazo_a", barra(ladoA, medio, 0.02f), 0});
        blancas.push_back({"pata_" + n + "_brazo_b", barra(ladoB, medio, 0.02f), 0});
        blancas.push_back({"pata_" + n + "_diagonal_a", barra(ladoA, arriba, 0.015f), 0});
        blancas.push_back({"pata_" + n + "_diagonal_b", barra(ladoB, arriba, 0.015f), 0});
        // A height of 0.03 centred on -0.285 spans -0.30 to -0.27: the strut ends at its top face
        // and the underside is the module's lowest level.
        blancas.push_back({"pie_" + n, moved(cylinderMesh(0.075f, 0.03f, 12), {pie.x, -0.285f, pie.z}), 0});
        blancas.push_back({"sonda_" + n, barra(pie + Vec3{0, -0.01f, 0}, pie + Vec3{0.0f, -0.02f, 0.0f} + Vec3{0.05f * sx, 0, 0.05f * sz}, 0.008f), 0});
    }

    // Lay the parts out in the game's group order.
    const int total = static_cast<int>(negras.size() + doradas.size() + blancas.size());
    std::vector<Parte> orden;
    size_t iN = 0, iD = 0, iB = 0;
    for (int i = 0; i < total; ++i) {
        bool negra = i >= 41 && i <= 46;
        bool dorada = (i >= 47 && i <= 49) || (i >= 85 && i <= 87);
        if (negra && iN < negras.size())
            orden.push_back(negras[iN++]);
        else if (dorada && iD < doradas.size())
            orden.push_back(doradas[iD++]);
        else if (iB < blancas.size())
            orden.push_back(blancas[iB++]);
        else if (iN < negras.size())
            orden.push_back(negras[iN++]);
        else
            orden.push_back(doradas[iD++]);
    }
    return orden;
}

// Splits the single mesh into one mesh per group. Each group gets its own vertex numbering, and a
// vertex used by two groups is copied into both.
std::vector<Parte> partesMisil() {
    // The missile of the library, nose along +y, one unit long, in its own parts.
    Mesh m = missileMesh();
    std::vector<Parte> partes;
    for (size_t g = 0; g < m.groups.size(); ++g) {
        Mesh p;
        // Old vertex index to new one for this group, -1 while not yet copied. It starts afresh
        // for each group, so vertices are added once, at first use, and unused ones are left out.
        std::vector<int> map(m.pos.size(), -1);
        for (const Face& f : m.faces) {
            if (f.group != static_cast<int>(g))
                continue;
            int v[3];
            for (int k = 0; k < 3; ++k) {
                int s = f.v[k];
                if (map[s] < 0)
                    map[s] = p.addVertex(m.pos[s], m.uv.size() == m.pos.size() ? m.uv[s] : Vec2{});
                v[k] = map[s];
            }
            p.addTriangle(v[0], v[1], v[2]);
        }
        // Groups without faces are dropped. The material follows the original group number: group
        // 0 is metal and all later ones are black.
        if (!p.faces.empty())
            partes.push_back({"misil_" + m.groups[g], p, g == 0 ? 0 : 2});
    }
    return partes;
}

// Writes the parts as an OBJ (groups in reverse, so the reader's newest-
// first list gives back the order above) and its MTL library.
bool escribirModelo(const std::string& dir, const std::string& nombre, const std::vector<Parte>& partes) {
    const char* materiales[] = {"metal", "oro", "negro"};
    std::string mtl;
    mtl += "# materials of " + nombre + ".obj\n";
    mtl += "newmtl metal\nKa 0.25 0.25 0.25\nKd 0.85 0.85 0.88\nKs 0.6 0.6 0.6\nNs 300\nillum 2\n\n";
    mtl += "newmtl oro\nKa 0.25 0.18 0.02\nKd 0.80 0.60 0.15\nKs 0.9 0.8 0.4\nNs 500\nillum 2\n\n";
    mtl += "newmtl negro\nKa 0.02 0.02 0.02\nKd 0.05 0.05 0.06\nKs 0.3 0.3 0.3\nNs 100\nillum 2\n";
    if (!writeFile(dir + "Objetos/" + nombre + ".mtl", mtl))
        return false;

    std::string obj;
    obj += "# " + nombre + ".obj\n";
    obj += "mtllib " + nombre + ".mtl\n";
    char linea[128];
    // OBJ indices start at 1 and keep counting through the whole file, not per group. If the first
    // group written has 4 vertices it uses 1 to 4, and base becomes 5 for the next.
    int base = 1;
    // Counts down with an unsigned index: the test compares before decrementing, so the body runs
    // for size - 1 down to 0 and an empty list writes no groups.
    for (size_t i = partes.size(); i-- > 0;) {
        const Parte& p = partes[i];
        obj += "g " + p.nombre + "\n";
        obj += std::string("usemtl ") + materiales[p.material] + "\n";
        obj += "s off\n";
        for (const Vec3& v : p.malla.pos) {
            std::snprintf(linea, sizeof linea, "v %.5f %.5f %.5f\n", v.x, v.y, v.z);
            obj += linea;
        }
        for (size_t k = 0; k < p.malla.pos.size(); ++k) {
            // Writes one vt line per vertex even when the mesh lacks coordinates. The face lines
            // depend on this, as they use the same number for position and texture.
            Vec2 t = k < p.malla.uv.size() ? p.malla.uv[k] : Vec2{};
            std::snprintf(linea, sizeof linea, "vt %.5f %.5f\n", t.x, t.y);
            obj += linea;
        }
        for (const Face& f : p.malla.faces) {
            std::snprintf(linea, sizeof linea, "f %d/%d %d/%d %d/%d\n", base + f.v[0], base + f.v[0], base + f.v[1],
                          base + f.v[1], base + f.v[2], base + f.v[2]);
            obj += linea;
        }
        base += static_cast<int>(p.malla.pos.size());
    }
    return writeFile(dir + "Objetos/" + nombre + ".obj", obj);
}

// ---------------------------------------------------------------- pictures

// Screen pictures are square: the game shows the middle 95% x 83% of them.
constexpr int kP = 1024;
const Rgb kNaranja{0.94f, 0.62f, 0.25f};
const Rgb kBlanco{0.92f, 0.92f, 0.95f};
const Rgb kGris{0.60f, 0.62f, 0.68f};

// Quad units (-0.5 .. 0.5, y up) to picture pixels.
int px(float qx) { return static_cast<int>(std::lround((qx + 0.5f) * kP)); }
int py(float qy) { return static_cast<int>(std::lround((0.5f - qy) * kP)); }

struct Fuentes {
    std::string titulo, texto;
};

// cx is the middle of the text and baseline the row it stands on; half the measured width is taken
// off to get the left end.
void centrado(Image& img, const std::string& font, int size, int cx, int baseline, const std::string& s, Rgb c) {
    int w = textWidth(font, size, s);
    drawText(img, font, size, cx - w / 2, baseline, s, c);
}

// Space, a moon limb at the bottom and (optionally) the Earth in the corner.
Image fondo(std::uint32_t semilla, bool tierra = true) {
    Image img = starField(kP, kP, semilla, 0.0015f);
    // A huge disc centred far below the picture: its top lies at 2.15 - 1.35 = 0.80 of the height,
    // row 819, and the limb drops to about row 917 at the sides. Starting the loop at half height
    // therefore misses none of it.
    const float cx = kP * 0.5f, cy = kP * 2.15f, r = kP * 1.35f;
    const Vec3 luz = normalize({-0.6f, 0.5f, 0.6f});
    for (int y = kP / 2; y < kP; ++y)
        for (int x = 0; x < kP; ++x) {
            float dx = (x - cx) / r, dy = (y - cy) / r;
            float d2 = dx * dx + dy * dy;
            if (d2 > 1.0f)
                continue;
            // Treats the disc as a sphere: the z part completes a unit normal, which is why points
            // with d2 above 1 have to be skipped before the root. dy is negated because rows grow
            // downwards while the light has y up.
            Vec3 n{dx, -dy, std::sqrt(1.0f - d2)};
            float lit = std::clamp(0.15f + 0.9f * dot(n, luz), 0.05f, 1.0f);
            float g = (0.45f + 0.2f * fbm(x * 1.0f, y * 1.0f, 256, 8, 5, 12, false)) * lit;
            img.set(x, y, {g, g * 0.98f, g * 0.95f});
        }
    if (!tierra)
        return img;
    // The Earth, small and blue.
    const float ex = kP * 0.82f, ey = kP * 0.22f, er = kP * 0.045f;
    for (int y = static_cast<int>(ey - er) - 1; y <= ey + er + 1; ++y)
        for (int x = static_cast<int>(ex - er) - 1; x <= ex + er + 1; ++x) {
            float dx = (x - ex) / er, dy = (y - ey) / er;
            float d2 = dx * dx + dy * dy;
            if (d2 > 1.0f)
                continue;
            float lit = std::clamp(0.2f + 0.9f * (-dx * 0.7f - dy * 0.3f + std::sqrt(1 - d2) * 0.6f), 0.0f, 1.0f);
            float nube = fbm(x * 3.0f, y * 3.0f, 64, 4, 3, 21, false);
            // One noise value picks the surface: above 0.6 cloud, from there down to 0.45 land,
            // the rest sea.
            Rgb c = nube > 0.6f ? Rgb{0.95f, 0.95f, 0.97f} : (nube > 0.45f ? Rgb{0.25f, 0.5f, 0.2f} : Rgb{0.12f, 0.28f, 0.7f});
            img.set(x, y, {c.r * lit, c.g * lit, c.b * lit});
        }
    return img;
}

void titulo(Image& img, const Fuentes& f, const std::string& s, int size = 86, int base = 230) {
    // The dark copy, 3 pixels right and down, must be drawn before the orange one so that it shows
    // only as a shadow.
    centrado(img, f.titulo, size, kP / 2 + 3, base + 3, s, {0.1f, 0.05f, 0.0f});
    centrado(img, f.titulo, size, kP / 2, base, s, kNaranja);
}

// One complete picture per selection, with elegido from 0 to 3; any other value would highlight no
// entry.
Image menu(const Fuentes& f, int elegido) {
    Image img = fondo(31);
    titulo(img, f, "ALUNIZAJE");
    centrado(img, f.texto, 26, kP / 2, 285, "posa el modulo en la plataforma y escapa del misil", kGris);
    const char* entradas[] = {"Jugar", "Ajustes", "Creditos", "Salir"};
    for (int k = 0; k < 4; ++k) {
        // Boxes start at rows 380, 490, 600 and 710 and are 80 high, which leaves gaps of 30
        // pixels.
        int y = 380 + k * 110;
        bool sel = k == elegido;
        int w = 380, h = 80;
        fillRect(img, kP / 2 - w / 2, y, w, h, sel ? Rgb{0.35f, 0.18f, 0.04f} : Rgb{0.05f, 0.06f, 0.10f}, 0.8f);
        drawFrame(img, kP / 2 - w / 2, y, w, h, sel ? 5 : 2, sel ? kNaranja : kGris);
        centrado(img, f.titulo, 48, kP / 2, y + 57, entradas[k], sel ? kNaranja : kBlanco);
        if (sel) {
            drawText(img, f.titulo, 48, kP / 2 - w / 2 - 60, y + 57, ">", kNaranja);
            drawText(img, f.titulo, 48, kP / 2 + w / 2 + 30, y + 57, "<", kNaranja);
        }
    }
    centrado(img, f.texto, 24, kP / 2, 880, "Arriba / Abajo: elegir     Enter: aceptar", kGris);
    return img;
}

// One picture per selected row, fila 0 to 5. SI and NO get the same colour within a row, so the
// picture does not tell which value is set.
Image ajustesImg(const Fuentes& f, int fila) {
    Image img = fondo(47, false);
    titulo(img, f, "AJUSTES", 64, 190);
    const char* nombres[] = {"Velocidad normal", "Alambre", "Sombreado plano", "Texturas", "Luz direccional", "Luz blanca"};
    // Lower edge of each row in quad units, to which alto is added for the upper edge. The first
    // row goes from py(0.25) = 256 to py(0.13) = 379.
    const float abajo[] = {0.13f, 0.02f, -0.10f, -0.21f, -0.32f, -0.43f};
    const float ancho = 0.3f, alto = 0.12f, izqSi = -0.11f, izqNo = izqSi + ancho - 0.045f;
    for (int k = 0; k < 6; ++k) {
        bool sel = k == fila;
        int top = py(abajo[k] + alto), bot = py(abajo[k]);
        int base = (top + bot) / 2 + 14;
        // Some rows are only 0.11 apart but 0.12 high, so they overlap. Trimming 8 pixels above
        // and below separates the strips: the first ends at 371 and the second starts at 377.
        fillRect(img, 60, top + 8, px(0.445f) - 60, bot - top - 16, sel ? Rgb{0.30f, 0.16f, 0.04f} : Rgb{0.04f, 0.05f, 0.09f}, 0.75f);
        drawText(img, f.titulo, 34, 75, base - 2, nombres[k], sel ? kNaranja : kBlanco);
        centrado(img, f.titulo, 40, px(izqSi + 0.15f - 0.02f), base, "SI", sel ? kBlanco : kGris);
        centrado(img, f.titulo, 40, px(izqNo + 0.15f + 0.02f), base, "NO", sel ? kBlanco : kGris);
    }
    centrado(img, f.texto, 21, kP / 2, 236, "Arriba / Abajo: elegir   Izquierda / Derecha: cambiar   Esc: volver", kGris);
    return img;
}

Image creditos(const Fuentes& f) {
    Image img = fondo(53);
    titulo(img, f, "CREDITOS");
    const char* lineas[] = {"alunizaje", "", "un modulo lunar, un misil y mucha paciencia", "",
                            "Programacion, modelos y texturas", "el equipo de alunizaje", "",
                            "Fuentes: Liberation y DejaVu", "Graficos: OpenGL, SDL, FreeImage"};
    int y = 360;
    for (const char* l : lineas) {
        // Compares pointers, not text, so just the first entry is orange. Empty strings draw
        // nothing but still advance 48 pixels, which makes the blank lines.
        centrado(img, f.texto, 34, kP / 2, y, l, l == lineas[0] ? kNaranja : kBlanco);
        y += 48;
    }
    centrado(img, f.texto, 26, kP / 2, 880, "Esc: volver", kGris);
    return img;
}

Image controles(const Fuentes& f) {
    Image img = fondo(59);
    titulo(img, f, "CONTROLES");
    const char* teclas[][2] = {{"Z", "encender el cohete"},
                               {"Flechas", "inclinar el modulo"},
                               {"Boton derecho", "girar la camara con el raton"},
                               {"C", "camara aerea"},
                               {"L", "ver en alambre"},
                               {"P", "pausa"},
                               {"Esc", "volver al menu"},
                               {"Q", "salir del juego"}};
    int y = 330;
    for (auto& t : teclas) {
        int w = textWidth(f.titulo, 34, t[0]);
        // Key names are right-aligned to column 440 by subtracting their width, and the
        // descriptions start at 470, so the two columns face each other whatever the key's length.
        drawText(img, f.titulo, 34, 440 - w, y, t[0], kNaranja);
        drawText(img, f.texto, 34, 470, y, t[1], kBlanco);
        y += 54;
    }
    centrado(img, f.texto, 26, kP / 2, y + 20, "Baja despacio y derecho sobre la plataforma naranja.", kGris);
    centrado(img, f.titulo, 34, kP / 2, 880, "Enter para empezar", kNaranja);
    return img;
}

// Sets an RGBA pixel outright (colour and coverage), without compositing.
void pintar(Image& img, int x, int y, Rgb c, float a) {
    std::uint8_t* p = img.at(x, y);
    const float v[4] = {c.r, c.g, c.b, a};
    for (int k = 0; k < 4; ++k)
        p[k] = static_cast<std::uint8_t>(std::lround(std::clamp(v[k], 0.0f, 1.0f) * 255.0f));
}

Image recuadro() {
    Image img(256, 64, 4);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            // Distance to the nearest edge: 0 to 3 is opaque, 4 and 5 half covered, anything
            // further in fully transparent. The transparent pixels are orange too, so blending
            // with their neighbours when the texture is filtered brings in no dark rim.
            int d = std::min(std::min(x, img.w - 1 - x), std::min(y, img.h - 1 - y));
            float a = d < 4 ? 1.0f : (d < 6 ? 0.5f : 0.0f);
            pintar(img, x, y, kNaranja, a);
        }
    return img;
}

Image fuego() {
    Image img(64, 64, 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Distance from the centre, where 1 is roughly the middle of an edge. Coverage falls
            // as the square of 1 - r, so it reaches zero before the corners. At r = 0.5 it is 0.25
            // and the colour (1, 0.6, 0.163).
            float dx = (x - 31.5f) / 32.0f, dy = (y - 31.5f) / 32.0f;
            float r = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.0f - r, 0.0f, 1.0f);
            a = a * a;
            float t = std::clamp(1.0f - r * 1.4f, 0.0f, 1.0f);
            Rgb c{1.0f, 0.45f + 0.5f * t, 0.1f + 0.7f * t * t};
            pintar(img, x, y, c, a);
        }
    return img;
}

} // namespace

ASSETGEN_RECIPE(alunizaje)
{
    // The folders come first because every later step writes into one of them. From here on each
    // write is chained with ok, so after the first failure no further file is attempted and the
    // recipe returns false.
    bool ok = makeDirs(dir + "Fuentes") && makeDirs(dir + "Texturas") && makeDirs(dir + "Objetos") &&
              makeDirs(dir + "Mapa");
    if (!ok)
        return false;

    ok = copyFont(FontFace::SansBold, dir + "Fuentes/vinca_stencil.ttf");

    Heightfield suave;
    // alturas has to run before both map outputs: it fills suave by reference, and the texture
    // needs those heights as well as the returned ones.
    Heightfield hf = alturas(suave);
    ok = ok && escribirHmp(dir + "Mapa/mapa_lunar.hmp", hf);
    ok = ok && writeJPEG(dir + "Texturas/luna.JPG", texturaLuna(suave, hf), 92);

    ok = ok && writeJPEG(dir + "Texturas/Metal.JPG", metalTexture(256, 11), 92);
    Sky cielo;
    cielo.seed = 404;
    cielo.stars = 9000;
    cielo.nebula = 0.2f;
    ok = ok && writeJPEG(dir + "Texturas/estrella.JPG",
                         renderSky(2048, 1024, cielo, [](float u, float v) { return panoramaDirection(u, v); }), 92);
    // These two are PNG because they carry transparency, which JPEG cannot store.
    ok = ok && writePNG(dir + "Texturas/fuego.png", fuego());
    ok = ok && writePNG(dir + "Texturas/recuadro.png", recuadro());

    Fuentes f{fontPath(FontFace::SansBold), fontPath(FontFace::Sans)};
    // The index passed on counts from 0 but the file names count from 1: menu(f, 0), with Jugar
    // selected, becomes Menu1.JPG. The settings pictures follow the same pattern.
    for (int k = 0; k < 4 && ok; ++k)
        ok = writeJPEG(dir + "Texturas/Menu" + std::to_string(k + 1) + ".JPG", menu(f, k), 90);
    for (int k = 0; k < 6 && ok; ++k)
        ok = writeJPEG(dir + "Texturas/Ajustes" + std::to_string(k + 1) + ".JPG", ajustesImg(f, k), 90);
    ok = ok && writeJPEG(dir + "Texturas/Creditos.JPG", creditos(f), 90);
    ok = ok && writeJPEG(dir + "Texturas/Controles.JPG", controles(f), 90);

    ok = ok && escribirModelo(dir, "modulo4", partesModulo());
    ok = ok && escribirModelo(dir, "misil", partesMisil());
    return ok;
}
