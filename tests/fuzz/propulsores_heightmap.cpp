// Fuzz target: propulsores' height image reader (the picture's kind and
// size checked by its header, a PNG's chunk frame too, before FreeImage
// decodes it; then the colour and grid checks), then what the game does
// with the ground: lookups across the map and its edges, craters, the
// landing test.
#include "CollisionController.h"
#include "Terrain.h"

#include <cstddef>
#include <cstdint>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Terrain t("");
    std::ostringstream out, err;
    t.leerMapaMemoria(data, size, out, err);
    float suma = 0;
    for (float x = -1.0f; x <= 101.0f; x += 0.37f) {
        suma += t.getHeightFromXZCoordFromMatrix(x, 100.0f - x);
        suma += t.getHeightFromXZCoordFromMatrix(x, 99.8f);
    }
    const float y = t.getHeightFromXZCoordFromMatrix(50, 87);
    t.boom(50, y, 87);
    t.boom(0, y, 0);
    t.boom(100, y, 100);
    const CVector p = vec(50, y, 99.6f);
    CollisionController::getInstance().hayColision(vec(p.x - 0.51f, p.y, p.z), vec(p.x, p.y, p.z + 0.51f),
                                                   vec(p.x + 0.51f, p.y, p.z), vec(p.x, p.y, p.z - 0.51f), p, &t,
                                                   vec(0, -1, 0));
    return suma == 12345.678f ? 1 : 0;
}
