// Assets of mosaico: the craft and the fighter (3DS), the grey BMP
// heightmap, the ground texture and the HUD font. The game opens
// "../../../tarea/...", so it runs three folders below the one holding
// tarea/ (named in .workdir).
#include "assetgen.h"

#include <algorithm>
#include <cmath>

using namespace ag;

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kLadoMapa = 64; // the game reads the top-left 50 x 50

// A mesh built along +y, turned to lie along -z (its top becomes the nose).
Mesh haciaAdelante(Mesh m)
{
    rotateMesh(m, {1, 0, 0}, -kPi / 2);
    return m;
}

// The craft, y up, nose towards -z, origin at its centre: belly (feet) at
// y = -2, antenna tip at +3, solar wings to x = +-4, nose cone to z = -4,
// engine bell to z = +3.2.
Mesh nave()
{
    Mesh m;
    m.groups = {"hull"};
    Mesh casco = latheMesh({{0.0f, -1.2f}, {1.5f, -1.0f}, {1.9f, -0.2f}, {1.8f, 0.8f}, {1.2f, 1.6f},
                            {0.5f, 2.0f}, {0.0f, 2.1f}},
                           24, false, false);
    m.append(casco, 0, "hull");
    Mesh anillo = latheMesh({{1.92f, 0.0f}, {2.0f, 0.2f}, {1.92f, 0.4f}}, 24, false, false);
    m.append(anillo, 2, "hull");
    Mesh antena = cylinderMesh(0.05f, 1.0f, 6);
    translateMesh(antena, {0, 2.5f, 0});
    m.append(antena, 1, "antenna");
    Mesh punta = sphereMesh(0.12f, 8, 6);
    translateMesh(punta, {0, 2.88f, 0});
    m.append(punta, 2, "antenna");
    for (float lado : {-1.0f, 1.0f}) {
        Mesh brazo = boxMesh({0.9f, 0.12f, 0.12f});
        translateMesh(brazo, {lado * 2.2f, 0.3f, 0});
        m.append(brazo, 1, "wings");
        Mesh panel = boxMesh({1.4f, 0.06f, 2.2f});
        translateMesh(panel, {lado * 3.3f, 0.3f, 0});
        m.append(panel, 2, "wings");
    }
    Mesh morro = coneMesh(0.6f, 2.0f, 16);
    morro = haciaAdelante(morro);
    translateMesh(morro, {0, 0.2f, -3.0f});
    m.append(morro, 2, "nose");
    Mesh tobera = latheMesh({{0.35f, 0.0f}, {0.55f, 0.6f}, {0.8f, 1.2f}}, 16, false, false);
    rotateMesh(tobera, {1, 0, 0}, kPi / 2);
    translateMesh(tobera, {0, 0.2f, 2.0f});
    m.append(tobera, 1, "engine");
    for (int k = 0; k < 4; ++k) {
        const float a = kPi / 4 + k * kPi / 2;
        const Vec3 dir{std::cos(a), 0, std::sin(a)};
        const Vec3 arriba = dir * 1.4f + Vec3{0, -0.6f, 0};
        const Vec3 pie = dir * 2.6f + Vec3{0, -1.9f, 0};
        const Vec3 largo = pie - arriba;
        Mesh pata = boxMesh({0.12f, length(largo), 0.12f});
        const Vec3 w = normalize(largo);
        rotateMesh(pata, cross({0, 1, 0}, w), std::acos(std::clamp(w.y, -1.0f, 1.0f)));
        translateMesh(pata, (arriba + pie) * 0.5f);
        m.append(pata, 1, "legs");
        Mesh zapata = cylinderMesh(0.3f, 0.1f, 12);
        translateMesh(zapata, {pie.x, -1.95f, pie.z});
        m.append(zapata, 1, "legs");
    }
    return m;
}

// The fighter, nose towards -z, 5 long, centred.
Mesh caza()
{
    Mesh m;
    m.groups = {"body"};
    Mesh fuselaje = cylinderMesh(0.32f, 3.2f, 12);
    fuselaje = haciaAdelante(fuselaje);
    translateMesh(fuselaje, {0, 0, 0.7f});
    m.append(fuselaje, 0, "body");
    Mesh morro = coneMesh(0.32f, 1.2f, 12);
    morro = haciaAdelante(morro);
    translateMesh(morro, {0, 0, -1.5f});
    m.append(morro, 0, "body");
    Mesh cabina = sphereMesh(0.25f, 10, 6);
    scaleMesh(cabina, {1, 0.8f, 2.2f});
    translateMesh(cabina, {0, 0.28f, -0.6f});
    m.append(cabina, 2, "canopy");
    Mesh ala = boxMesh({4.2f, 0.08f, 1.4f});
    translateMesh(ala, {0, 0, 1.0f});
    m.append(ala, 1, "wings");
    Mesh deriva = boxMesh({0.08f, 1.0f, 0.8f});
    translateMesh(deriva, {0, 0.6f, 1.9f});
    m.append(deriva, 1, "tail");
    Mesh estabilizador = boxMesh({1.8f, 0.06f, 0.6f});
    translateMesh(estabilizador, {0, 0.05f, 2.0f});
    m.append(estabilizador, 1, "tail");
    Mesh escape = cylinderMesh(0.22f, 0.3f, 10);
    escape = haciaAdelante(escape);
    translateMesh(escape, {0, 0, 2.35f});
    m.append(escape, 2, "engine");
    Vec3 lo, hi;
    m.bounds(lo, hi);
    translateMesh(m, {0, 0, -(lo.z + hi.z) / 2});
    scaleMesh(m, {1, 1, 5.0f / (hi.z - lo.z)});
    return m;
}

Material material(const char* nombre, Rgb difusa, float brillo)
{
    Material mat;
    mat.name = nombre;
    mat.diffuse = difusa;
    // The scene's standing light is mostly ambient: a bright ambient colour
    // keeps the bodies readable against the dark ground.
    mat.ambient = {std::min(1.0f, difusa.r * 1.6f), std::min(1.0f, difusa.g * 1.6f), std::min(1.0f, difusa.b * 1.6f)};
    mat.specular = {0.6f, 0.6f, 0.6f};
    mat.shininess = brillo;
    return mat;
}

// Rolling hills in grey values 124..164, then kept low (at most 150, ground
// height 0) around the craft's start (pixel 9, 0) and the fighter's
// (10, 1); the landing pad is pixel (28, 20) and its 8 x 8 block.
Image mapa()
{
    Heightfield hf = noiseHeightfield(kLadoMapa, kLadoMapa, 1511, 4, 3, 124.0f, 164.0f);
    const struct { float x, y, radio, hondo; } crateres[] = {
        {40, 8, 5, 8}, {15, 34, 6, 9}, {44, 40, 4, 6}, {6, 18, 3, 5}, {24, 44, 4, 6},
    };
    for (const auto& c : crateres)
        addCrater(hf, c.x, c.y, c.radio, c.hondo);
    for (int y = 0; y < kLadoMapa; ++y)
        for (int x = 0; x < kLadoMapa; ++x) {
            const float d = std::hypot(x - 9.5f, y - 0.5f);
            const float tope = 140.0f + std::clamp((d - 6.0f) / 6.0f, 0.0f, 1.0f) * 40.0f;
            hf.at(x, y) = std::min(hf.at(x, y), tope);
        }
    flattenPad(hf, 31, 23, 6, 136.0f, 7);
    Image img(kLadoMapa, kLadoMapa, 3);
    for (int y = 0; y < kLadoMapa; ++y)
        for (int x = 0; x < kLadoMapa; ++x) {
            const auto v = static_cast<std::uint8_t>(std::clamp(std::lround(hf.at(x, y)), 0L, 255L));
            std::uint8_t* p = img.at(x, y);
            p[0] = p[1] = p[2] = v;
        }
    return img;
}

// A PNG of colour type 6 (8-bit RGBA) whatever its alpha holds, with
// stored (uncompressed) deflate blocks: the game reads the pixels as RGBA.
std::uint32_t crc32(const std::uint8_t* d, size_t n, std::uint32_t c = 0)
{
    c = ~c;
    for (size_t i = 0; i < n; ++i) {
        c ^= d[i];
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

void be32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        b.push_back(static_cast<std::uint8_t>(v >> s));
}

void trozo(std::vector<std::uint8_t>& png, const char* tipo, const std::vector<std::uint8_t>& datos)
{
    be32(png, static_cast<std::uint32_t>(datos.size()));
    std::vector<std::uint8_t> t(tipo, tipo + 4);
    t.insert(t.end(), datos.begin(), datos.end());
    png.insert(png.end(), t.begin(), t.end());
    be32(png, crc32(t.data(), t.size()));
}

bool escribirPngRGBA(const std::string& ruta, const Image& img)
{
    if (img.channels != 4)
        return false;
    std::vector<std::uint8_t> crudo;
    for (int y = 0; y < img.h; ++y) {
        crudo.push_back(0); // no filter
        crudo.insert(crudo.end(), img.at(0, y), img.at(0, y) + img.w * 4);
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    for (size_t i = 0; i < crudo.size(); i += 65535) {
        const size_t n = std::min<size_t>(65535, crudo.size() - i);
        z.push_back(i + n == crudo.size() ? 1 : 0);
        z.push_back(n & 0xff);
        z.push_back(n >> 8);
        z.push_back(~n & 0xff);
        z.push_back((~n >> 8) & 0xff);
        z.insert(z.end(), crudo.begin() + static_cast<long>(i), crudo.begin() + static_cast<long>(i + n));
    }
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : crudo) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    be32(z, (b << 16) | a);
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> ihdr;
    be32(ihdr, static_cast<std::uint32_t>(img.w));
    be32(ihdr, static_cast<std::uint32_t>(img.h));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    trozo(png, "IHDR", ihdr);
    trozo(png, "IDAT", z);
    trozo(png, "IEND", {});
    return writeFile(ruta, png);
}

// The ground's texture: the game maps 128 texels to 10 cells and restarts
// the texture coordinate at every tile of 100 cells, so a tile shows
// kPeriodoTextura = 200 texels of it. The dust repeats every 200 texels in
// both directions (its noise lattices and its craters wrap at 200), and the
// 256-texel picture holds one period and the first 56 texels of the next:
// where one tile ends (texel 200) the next begins (texel 0) with the same
// dust, and no seam shows.
constexpr int kLadoTextura = 256;
constexpr int kPeriodoTextura = 200;

float distanciaEnvuelta(float a, float b)
{
    const float d = std::fabs(a - b);
    return std::min(d, kPeriodoTextura - d);
}

// Grey dust in 0..1 at texel (x, y) of one period (0 <= x, y < 200).
float polvo(int x, int y)
{
    const float P = static_cast<float>(kPeriodoTextura);
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float nubes = fbm(fx, fy, P, 4, 5, 77, true);
    const float grano = valueNoise(fx, fy, 84, kPeriodoTextura) - 0.5f;
    float tono = 0.35f + 0.5f * nubes + 0.12f * grano;
    Rng azar(77);
    for (int k = 0; k < 9; ++k) {
        const float cx = azar.range(0, P), cy = azar.range(0, P), radio = azar.range(2.0f, 14.0f);
        const float d = std::hypot(distanciaEnvuelta(fx, cx), distanciaEnvuelta(fy, cy)) / radio;
        if (d < 1.0f)
            tono -= 0.18f * (1.0f - d * d);
        else if (d < 1.3f)
            tono += 0.12f * (1.0f - (d - 1.0f) / 0.3f);
    }
    return std::clamp(tono, 0.0f, 1.0f);
}

Image textura()
{
    // The dust from dark (0.36) to light (0.70) grey, in bytes.
    std::vector<float> periodo(static_cast<size_t>(kPeriodoTextura) * kPeriodoTextura);
    float media = 0.0f;
    for (int y = 0; y < kPeriodoTextura; ++y)
        for (int x = 0; x < kPeriodoTextura; ++x)
            media += periodo[static_cast<size_t>(y) * kPeriodoTextura + x] = 255.0f * (0.36f + 0.34f * polvo(x, y));
    media /= static_cast<float>(periodo.size());
    // The game keeps one channel (luminance): stretch the contrast 2.2 times
    // about the mean.
    Image img(kLadoTextura, kLadoTextura, 4);
    for (int y = 0; y < kLadoTextura; ++y)
        for (int x = 0; x < kLadoTextura; ++x) {
            const float v = periodo[static_cast<size_t>(y % kPeriodoTextura) * kPeriodoTextura + x % kPeriodoTextura];
            const auto b = static_cast<std::uint8_t>(std::clamp(std::lround(media + (v - media) * 2.2f), 0L, 255L));
            std::uint8_t* p = img.at(x, y);
            p[0] = p[1] = p[2] = b;
            p[3] = 255;
        }
    return img;
}

} // namespace

ASSETGEN_RECIPE(mosaico)
{
    const std::string tarea = dir + "tarea/";
    bool ok = makeDirs(tarea) && makeDirs(dir + "juego/bin/release");
    ok = ok && writeFile(dir + ".workdir", std::string("juego/bin/release\n"));

    Mesh n = nave();
    swapYZ(n);
    const std::vector<Material> matNave = {material("casco", {0.75f, 0.75f, 0.8f}, 40),
                                           material("detalle", {0.35f, 0.33f, 0.3f}, 10),
                                           material("dorado", {0.9f, 0.7f, 0.25f}, 60)};
    ok = ok && write3DS(tarea + "nave.3ds", {{"nave", n}}, matNave);

    Mesh c = caza();
    swapYZ(c);
    const std::vector<Material> matCaza = {material("fuselaje", {0.55f, 0.2f, 0.2f}, 30),
                                           material("alas", {0.3f, 0.3f, 0.32f}, 10),
                                           material("cabina", {0.3f, 0.6f, 0.9f}, 80)};
    ok = ok && write3DS(tarea + "fighter.3ds", {{"fighter", c}}, matCaza);

    ok = ok && writeBMP(tarea + "terr.bmp", mapa());
    ok = ok && escribirPngRGBA(tarea + "moonsurface1.png", textura());
    ok = ok && copyFont(FontFace::Serif, tarea + "Serif.ttf");
    return ok;
}
