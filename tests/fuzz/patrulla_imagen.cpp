// Fuzz target: patrulla's picture reader, then what the game does with a
// picture it accepts: as the terrain (grey bytes, the height table, a
// crater and a few quads), as a texture (RGB rows) and as a glyph (its own
// channels and its width-to-height ratio).
#include <cstddef>
#include <cstdint>
#include <string>

#include "Imagen.h"
#include "Terreno.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    Pixeles gris;
    if (leerImagenMemoria(data, size, 1, gris, error)) {
        if (gris.datos.size() != static_cast<std::size_t>(gris.ancho) * gris.alto)
            __builtin_trap();
        static TerrenoImagen img;
        static Posiciones pos;
        if (terrenoDePixeles(gris, img, error)) {
            llenarPosiciones(img, pos);
            tallarCrater(img, {0.2f, 0.0f, -39.9f});
            const QuadTerreno q = quadTerreno(img, 798, 798);
            if (!(q.normal[1] > 0.0f))
                __builtin_trap();
        }
    } else if (error.empty()) {
        __builtin_trap();
    }
    for (int canales : {3, 0}) {
        Pixeles p;
        if (!leerImagenMemoria(data, size, canales, p, error))
            continue;
        if (p.datos.size() != static_cast<std::size_t>(p.ancho) * p.alto * p.canales)
            __builtin_trap();
        if (razonGlifo(p.ancho, p.alto) <= 0.0f)
            __builtin_trap();
    }
    return 0;
}
