// Assets of Crateres, in res/: the monospace font, the ship model (OBJ and
// MTL in the subset the game reads) with its metal texture, and the moon's
// palettised heightmap with a flat landing plateau under the ship's start.
#include "assetgen.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace ag;

// ---------------------------------------------------------------- ship

// A thin square strut from a to b (side `grosor`), UVs along its length.
Mesh puntal(Vec3 a, Vec3 b, float grosor)
{
    Vec3 eje = normalize(b - a);
    Vec3 otro = std::fabs(eje.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    Vec3 u = normalize(cross(eje, otro)) * (grosor / 2);
    Vec3 v = normalize(cross(eje, u)) * (grosor / 2);
    Vec3 esquinas[4] = {u + v, u - v, Vec3() - u - v, Vec3() - u + v};
    Mesh m;
    for (int k = 0; k < 4; ++k) {
        m.addVertex(a + esquinas[k], {k / 4.0f, 0});
        m.addVertex(b + esquinas[k], {k / 4.0f, 1});
    }
    for (int k = 0; k < 4; ++k) {
        int n = (k + 1) % 4;
        m.addQuad(2 * k, 2 * n, 2 * n + 1, 2 * k + 1);
    }
    return m;
}

// About 0.45 wide, y from -0.055 to 0.44, origin at foot level: a round hull
// on four legs with pads, a nozzle underneath and an antenna on top; every
// part within the game's collision spheres (hull (0.01, 0.2, 0) radius 0.25,
// feet (±0.17, -0.015, ±0.17) radius 0.05).
Mesh nave()
{
    Mesh m;
    Mesh casco = sphereMesh(0.19f, 16, 10);
    translateMesh(casco, {0.01f, 0.23f, 0});
    m.append(casco, 0, "casco");
    Mesh tobera = coneMesh(0.07f, 0.08f, 12);
    rotateMesh(tobera, {1, 0, 0}, 3.14159265f); // opening downwards
    translateMesh(tobera, {0.01f, 0.05f, 0});
    m.append(tobera, 0, "tobera");
    Mesh antena = cylinderMesh(0.008f, 0.03f, 6);
    translateMesh(antena, {0.01f, 0.43f, 0});
    m.append(antena, 0, "antena");
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sz = -1; sz <= 1; sz += 2) {
            Vec3 pie(0.17f * sx, -0.015f, 0.17f * sz);
            Vec3 cadera(0.01f + 0.12f * sx, 0.12f, 0.12f * sz);
            m.append(puntal(cadera, pie, 0.016f), 0, "patas");
            Mesh pad = cylinderMesh(0.025f, 0.02f, 10);
            translateMesh(pad, {pie.x, -0.045f, pie.z});
            m.append(pad, 0, "patas");
        }
    return m;
}

// ---------------------------------------------------------------- moon

constexpr int kLado = 128;      // pixels along x and z
constexpr int kMeseta = 40;     // the plateau's palette index
constexpr int kMesetaMedia = 12; // plateau: 25 x 25 pixels
constexpr int kCerca = 16;      // within this many pixels: indices of 80 or less
constexpr int kCercaMax = 80;

// Palette indices by grid point (i, j) as the game reads it (j = 0 is the
// bottom row of the picture), the plateau around (w/2, h/2 - 2).
Heightfield indices()
{
    Heightfield hf = noiseHeightfield(kLado, kLado, 6104, 5, 5, 20.0f, 150.0f);
    Rng rng(61);
    for (int k = 0; k < 30; ++k)
        addCrater(hf, rng.range(4, kLado - 4), rng.range(4, kLado - 4), rng.range(3, 10), rng.range(10, 40));
    const int ci = kLado / 2, cj = kLado / 2 - 2;
    for (int i = 0; i < kLado; ++i)
        for (int j = 0; j < kLado; ++j) {
            int d = std::max(std::abs(i - ci), std::abs(j - cj));
            float v = hf.at(i, j);
            if (d <= kMesetaMedia) {
                v = kMeseta;
            } else if (d <= kCerca) {
                // Rising gently from the plateau's edge to at most 80.
                float t = static_cast<float>(d - kMesetaMedia) / (kCerca - kMesetaMedia);
                v = std::min(static_cast<float>(kCercaMax), kMeseta + t * (std::min(v, 80.0f) - kMeseta));
            } else if (d <= kCerca + 8) {
                float t = static_cast<float>(d - kCerca) / 8;
                v = std::min(v, kCercaMax + t * (v - kCercaMax));
            }
            hf.at(i, j) = std::clamp(std::round(v), 0.0f, 255.0f);
        }
    return hf;
}

} // namespace

ASSETGEN_RECIPE(Crateres)
{
    std::string res = dir + "res/";
    if (!makeDirs(res) || !copyFont(FontFace::Mono, res + "cour.ttf"))
        return false;

    Material metal;
    metal.name = "casco";
    metal.diffuse = {0.85f, 0.85f, 0.8f};
    metal.texture = "spaceship_01.png";
    ObjOptions o;
    o.floatDigits = 4;
    if (!writeOBJ(res + "spaceship_01.obj", nave(), {metal}, "spaceship_01.mtl", o))
        return false;
    if (!writePNG(res + "spaceship_01.png", metalTexture(128, 601)))
        return false;

    // One byte per pixel: the palette index is the height; the picture's
    // row 0 is the top, grid row j is picture row h - 1 - j.
    Heightfield hf = indices();
    Image img(kLado, kLado, 1);
    for (int i = 0; i < kLado; ++i)
        for (int j = 0; j < kLado; ++j)
            img.at(i, kLado - 1 - j)[0] = static_cast<std::uint8_t>(hf.at(i, j));
    return writeBMP(res + "moonImage.bmp", img);
}
