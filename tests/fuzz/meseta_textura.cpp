// meseta's terrain texture: the bytes as "superficielunar.png", through the
// game's size checks and PNG decoding, then the RGBA conversion.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Textura.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    SDL_Surface* imagen = cargarPNG(data, size, error);
    if (!imagen)
        return 0;
    std::vector<std::uint8_t> rgba;
    int bpp = 0;
    convertirRGBA(imagen, rgba, bpp);
    SDL_FreeSurface(imagen);
    return 0;
}
