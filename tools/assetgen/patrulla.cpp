// Assets of patrulla: the grey terrain image with its flat pad, the moon
// texture, the five sky box faces, the glyph pictures and menu panel, and
// the craft and meteor models.
#include "assetgen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace ag;

// ---------------------------------------------------------------- terrain

constexpr int kLado = 800;
// The pad: 21 < x < 24 and -21.5 < z < -18.5, columns 420..480, rows
// 370..430, all at one byte no other sample has (height 1.4).
constexpr int kPadByte = 90;
constexpr int kPadCol0 = 420, kPadCol1 = 480, kPadFila0 = 370, kPadFila1 = 430;

Image terreno() {
    Heightfield hf = noiseHeightfield(kLado, kLado, 1014, 7, 5, 45.0f, 150.0f);
    Rng rng(1410);
    for (int i = 0; i < 60; ++i) {
        float cx = rng.range(20, kLado - 20), cy = rng.range(20, kLado - 20);
        addCrater(hf, cx, cy, rng.range(8, 45), rng.range(6, 22));
    }
    // A valley opens from the pad towards +z, where the chase camera
    // hangs 7 to 17 units behind the craft at the craft's own height: the
    // ground there stays well under the pad, so no hill stands between the
    // camera and the craft once it has landed.
    const float centro = (kPadCol0 + kPadCol1) / 2.0f;
    for (int fila = 0; fila < kLado; ++fila)
        for (int col = 0; col < kLado; ++col) {
            const float dx = std::fabs(col - centro);
            const float lado = std::clamp((260.0f - dx) / 120.0f, 0.0f, 1.0f);
            const float fondo = std::clamp((kPadFila1 + 40.0f - fila) / 80.0f, 0.0f, 1.0f);
            const float w = lado * lado * (3 - 2 * lado) * fondo * fondo * (3 - 2 * fondo);
            float& h = hf.at(col, fila);
            h = h * (1 - w) + (30.0f + (h - 45.0f) * 0.35f) * w;
        }
    flattenPad(hf, (kPadCol0 + kPadCol1) / 2, (kPadFila0 + kPadFila1) / 2, 36, kPadByte, 24);
    Image img(kLado, kLado, 1);
    for (int fila = 0; fila < kLado; ++fila)
        for (int col = 0; col < kLado; ++col) {
            int b = static_cast<int>(std::lround(std::clamp(hf.at(col, fila), 0.0f, 255.0f)));
            const bool pad = col >= kPadCol0 && col <= kPadCol1 && fila >= kPadFila0 && fila <= kPadFila1;
            if (pad)
                b = kPadByte;
            else if (b == kPadByte)
                b = kPadByte + 1;
            *img.at(col, fila) = static_cast<std::uint8_t>(b);
        }
    return img;
}

// ---------------------------------------------------------------- sky box

// Face i of the box x 0..40, y -10..30, z 0..-40: the box point at
// texture coordinates (s, t); the picture's top row is t = 0.
Vec3 puntoCara(int cara, float s, float t) {
    switch (cara) {
    case 0: return {40 * s, -10 + 40 * t, 0};
    case 1: return {40, -10 + 40 * t, -40 * s};
    case 2: return {40 * s, -10 + 40 * t, -40};
    case 3: return {0, -10 + 40 * t, -40 * s};
    default: return {40 * s, 30, -40 * t};
    }
}

Image caraCielo(int cara) {
    Sky sky;
    sky.seed = 1014;
    sky.stars = 9000;
    sky.nebula = 0.3f;
    const Vec3 centro{20, 10, -20};
    return renderSky(512, 512, sky, [&](float u, float v) { return normalize(puntoCara(cara, u, v) - centro); });
}

// ---------------------------------------------------------------- glyphs

constexpr int kGlifoAncho = 48, kGlifoAlto = 64;

std::string caracterGlifo(int i) {
    if (i < 10)
        return std::string(1, static_cast<char>('0' + i));
    if (i < 36)
        return std::string(1, static_cast<char>('A' + i - 10));
    return " ";
}

Image glifo(int i, const std::string& fuente) {
    Image img(kGlifoAncho, kGlifoAlto, 3);
    const std::string c = caracterGlifo(i);
    if (c != " ") {
        const int w = textWidth(fuente, 54, c);
        drawText(img, fuente, 54, (kGlifoAncho - w) / 2, 52, c, {1, 1, 1});
    }
    return img;
}

void textoCentrado(Image& img, const std::string& fuente, int alto, int cx, int base, const std::string& t, Rgb c) {
    drawText(img, fuente, alto, cx - textWidth(fuente, alto, t) / 2, base, t, c);
}

// The menu panel, 480 x 360, in panel coordinates: its controls sit inside
// the boxes the game tests clicks against.
Image panelMenu(const std::string& fuente, const std::string& negrita) {
    Image img(480, 360, 3);
    const Rgb borde{0.55f, 0.75f, 1.0f}, texto{0.9f, 0.9f, 0.95f}, tenue{0.55f, 0.6f, 0.7f};
    drawFrame(img, 0, 0, 480, 360, 3, borde);
    textoCentrado(img, negrita, 30, 240, 40, "MENU", texto);

    auto caja = [&](int x0, int y0, int x1, int y1) { drawFrame(img, x0, y0, x1 - x0, y1 - y0, 2, borde); };

    drawText(img, fuente, 18, 50, 98, "VELOCIDAD", tenue);
    caja(50, 110, 90, 140);
    textoCentrado(img, negrita, 26, 70, 135, "+", texto);
    caja(150, 110, 190, 140);
    textoCentrado(img, negrita, 26, 170, 134, "-", texto);
    drawText(img, fuente, 16, 220, 131, "H / J", tenue);

    drawText(img, fuente, 18, 50, 180, "DIBUJO", tenue);
    drawText(img, fuente, 18, 250, 180, "TEXTURA", tenue);
    // Lines, filled, texture on, texture off.
    caja(50, 190, 100, 240);
    for (int k = 0; k < 4; ++k) {
        fillRect(img, 58 + k * 10, 198, 1, 34, texto);
        fillRect(img, 58, 198 + k * 11, 34, 1, texto);
    }
    caja(150, 190, 200, 240);
    fillRect(img, 158, 198, 35, 35, {0.35f, 0.5f, 0.85f});
    caja(250, 190, 300, 240);
    for (int y = 198; y < 233; ++y)
        for (int x = 258; x < 293; ++x) {
            float g = 0.35f + 0.3f * valueNoise(x * 0.35f, y * 0.35f, 3);
            img.set(x, y, {g, g, g * 0.95f});
        }
    caja(350, 190, 400, 240);
    textoCentrado(img, negrita, 22, 375, 223, "NO", texto);
    drawText(img, fuente, 14, 50, 256, "LINEAS", tenue);
    drawText(img, fuente, 14, 150, 256, "RELLENO", tenue);
    drawText(img, fuente, 14, 262, 256, "SI", tenue);
    drawText(img, fuente, 14, 362, 256, "NO", tenue);

    drawText(img, fuente, 18, 50, 282, "LUZ", tenue);
    drawText(img, fuente, 18, 250, 282, "POSICION", tenue);
    const Rgb colores[] = {{1, 0.15f, 0.15f}, {0.15f, 1, 0.15f}, {0.2f, 0.3f, 1}, {1, 1, 1}};
    for (int k = 0; k < 4; ++k) {
        const int x0 = 50 + 50 * k;
        caja(x0, 290, x0 + 30, 320);
        fillRect(img, x0 + 5, 295, 21, 21, colores[k]);
    }
    const char* esquinas[] = {"7", "9", "3", "1"};
    for (int k = 0; k < 4; ++k) {
        const int x0 = 250 + 50 * k;
        caja(x0, 290, x0 + 30, 320);
        textoCentrado(img, negrita, 20, x0 + 15, 313, esquinas[k], texto);
    }
    textoCentrado(img, fuente, 14, 240, 345, "M CIERRA EL MENU", tenue);
    return img;
}

// ---------------------------------------------------------------- models

// The craft, 150 units across and 135 tall, with its origin 75 above the
// feet; built y up and turned +Z up. Each part is its own object with one
// material, so a reader sees the faces in this order. The feet come first:
// their undersides are the lowest faces of the model.
bool nave(const std::string& ruta) {
    Mesh m = landerMesh();
    scaleMesh(m, {75, 75, 75});
    translateMesh(m, {0, -75, 0});
    swapYZ(m);
    std::vector<Mesh> porMaterial(3);
    for (const Face& f : m.faces) {
        Mesh& d = porMaterial[static_cast<size_t>(std::clamp(f.material, 0, 2))];
        int a = d.addVertex(m.pos[f.v[0]], m.uv.empty() ? Vec2{} : m.uv[f.v[0]]);
        int b = d.addVertex(m.pos[f.v[1]], m.uv.empty() ? Vec2{} : m.uv[f.v[1]]);
        int c = d.addVertex(m.pos[f.v[2]], m.uv.empty() ? Vec2{} : m.uv[f.v[2]]);
        d.addTriangle(a, b, c);
    }
    std::vector<Material> mats(3);
    mats[0].name = "CASCO";
    mats[0].ambient = {0.78f, 0.8f, 0.86f};
    mats[0].diffuse = {0.8f, 0.8f, 0.85f};
    mats[1].name = "OSCURO";
    mats[1].ambient = {0.3f, 0.3f, 0.34f};
    mats[1].diffuse = {0.3f, 0.3f, 0.34f};
    mats[2].name = "DORADO";
    mats[2].ambient = {0.95f, 0.72f, 0.2f};
    mats[2].diffuse = {0.95f, 0.72f, 0.2f};
    std::vector<Object3ds> objetos;
    const char* nombres[] = {"CASCO", "OSCURO", "DORADO"};
    for (int k : {1, 0, 2}) {
        Mesh& d = porMaterial[static_cast<size_t>(k)];
        for (Face& f : d.faces)
            f.material = k;
        objetos.push_back({nombres[k], d});
    }
    return write3DS(ruta, objetos, mats);
}

// The meteor: a lumpy rock of radius about 15, y up.
bool meteoro(const std::string& ruta) {
    Mesh m = asteroidMesh(1014, 2);
    scaleMesh(m, {15, 15, 15});
    for (Face& f : m.faces)
        f.material = 0;
    Material roca;
    roca.name = "ROCA";
    roca.ambient = {0.55f, 0.45f, 0.38f};
    roca.diffuse = {0.5f, 0.42f, 0.36f};
    return write3DS(ruta, {{"METEORO", m}}, {roca});
}

} // namespace

ASSETGEN_RECIPE(patrulla)
{
    const std::string res = dir + "ImageRes/";
    bool ok = makeDirs(res);
    ok &= writePNG(res + "terreno.png", terreno());
    ok &= writePNG(res + "luna.png", regolithTexture(2048, 1014));
    for (int i = 0; i < 5; ++i)
        ok &= writePNG(res + "skybox" + std::to_string(i) + ".png", caraCielo(i));
    const std::string fuente = fontPath(FontFace::Sans), negrita = fontPath(FontFace::SansBold);
    for (int i = 0; i < 37; ++i)
        ok &= writePNG(res + "txt_" + std::to_string(i) + ".png", glifo(i, negrita));
    ok &= writePNG(res + "txt_37.png", panelMenu(fuente, negrita));
    ok &= nave(dir + "nave.3ds");
    ok &= meteoro(dir + "meteoroSimple.3ds");
    return ok;
}
