// Fuzz target: alunizaje's height file, read as the game reads
// "Mapa/mapa_lunar.hmp" (Terreno), then placed in the world, meshed for
// drawing and asked for contacts, and read again over the grids it made.
#include "Terreno.h"
#include "Vector.h"

#include <cstdint>
#include <string>

#include "fuzz_file.h"

namespace {
std::string gPath;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gPath = fuzz_file::make("fuzz_alunizaje_hmp_");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_file::write(gPath, data, size);

    Terreno terreno(gPath.c_str());
    if (!terreno.cargado()) return 0;
    terreno.precalcularPosiciones(-110, 2, -110, 358, 358);
    terreno.prepararMalla(-4);
    const int ancho = terreno.getPuntosAncho(), largo = terreno.getPuntosLargo();
    const float xs[] = {-1.0f, 0.0f, 0.5f, ancho / 2.0f, ancho - 1.0f, static_cast<float>(ancho)};
    const float zs[] = {-1.0f, 0.0f, 0.5f, largo / 2.0f, largo - 1.0f, static_cast<float>(largo)};
    for (float x : xs)
        for (float z : zs)
            for (float y : {-10.0f, 0.0f, 100.0f, 300.0f})
                terreno.colision(Vector(x, y, z));
    // A second reading of the same file into the grids already made.
    terreno.resetearMapa(gPath.c_str());
    return 0;
}
