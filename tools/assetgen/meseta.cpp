// Assets of meseta: the lunar surface texture in the working folder
// (juego/bin/release, named in .workdir) and the craft model three folders
// up, at models/pondra2/pondra2.3ds.
#include "assetgen.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace ag;

// Model units per lander unit: the legs' feet reach about 2.4 from the
// axis (the game draws the model at 0.3).
constexpr float kEscala = 2.1f;

// Materials, in the order the faces are sorted: the hull last, so the
// colours the driver leaves behind after the craft are the hull's.
std::vector<Material> materiales()
{
    Material oro;
    oro.name = "oro";
    oro.ambient = {0.8f, 0.6f, 0.15f};
    oro.diffuse = {0.85f, 0.65f, 0.15f};
    oro.specular = {0.9f, 0.8f, 0.4f};
    Material detalle;
    detalle.name = "detalle";
    detalle.ambient = {0.25f, 0.25f, 0.28f};
    detalle.diffuse = {0.25f, 0.25f, 0.28f};
    detalle.specular = {0.5f, 0.5f, 0.5f};
    Material casco;
    casco.name = "casco";
    // Ambient colours high enough that the side away from the sun, which
    // the chase camera mostly sees, still shows its shape.
    casco.ambient = {0.75f, 0.75f, 0.78f};
    casco.diffuse = {0.8f, 0.8f, 0.82f};
    casco.specular = {0.6f, 0.6f, 0.6f};
    return {oro, detalle, casco};
}

// The lander, y up, feet at y = 0, centred on the y axis; its faces
// renumbered to the material list above and sorted by it.
Mesh nave()
{
    Mesh m = landerMesh();
    scaleMesh(m, {kEscala, kEscala, kEscala});
    // landerMesh: 0 hull, 1 dark detail, 2 gold foil.
    const int nuevo[3] = {2, 1, 0};
    for (Face& f : m.faces)
        f.material = nuevo[f.material];
    std::stable_sort(m.faces.begin(), m.faces.end(), [](const Face& a, const Face& b) { return a.material < b.material; });
    return m;
}

// The lunar surface: rolling dust with craters of every size, lit from one
// side, fine enough to show grain where the camera is close to the ground
// (one texel is about 0.8 world units on the 400-unit terrain).
Image superficie()
{
    Heightfield hf = noiseHeightfield(512, 512, 1208, 12, 6, 0.0f, 6.0f);
    Rng rng(8);
    for (int k = 0; k < 900; ++k) {
        float radio = k < 40 ? rng.range(10, 28) : k < 250 ? rng.range(4, 10) : rng.range(1.2f, 4);
        addCrater(hf, rng.range(0, 512), rng.range(0, 512), radio, radio * 0.35f);
    }
    return shadedRelief(hf, 1.6f, {0.42f, 0.41f, 0.40f}, {0.78f, 0.77f, 0.74f});
}

} // namespace

ASSETGEN_RECIPE(meseta)
{
    const std::string trabajo = dir + "juego/bin/release/";
    const std::string modelos = dir + "models/pondra2/";
    if (!makeDirs(trabajo) || !makeDirs(modelos))
        return false;
    if (!writeFile(dir + ".workdir", std::string("juego/bin/release\n")))
        return false;

    if (!writePNG(trabajo + "superficielunar.png", superficie()))
        return false;

    // The file is z-up: swapYZ turns the y-up lander over.
    Mesh m = nave();
    swapYZ(m);
    Write3dsOptions opciones;
    opciones.localMatrix = false;
    return write3DS(modelos + "pondra2.3ds", {{"pondra2", m}}, materiales(), opciones);
}
