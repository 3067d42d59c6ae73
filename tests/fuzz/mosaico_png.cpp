// Fuzz target: mosaico's texture reader, then what the texture upload does
// with a picture it accepts: read w x h RGBA bytes row by row.
#include <cstddef>
#include <cstdint>
#include <string>

#include "MapaBMP.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    Superficie_ptr img = leerImagenRGBA(data, size, error);
    if (!img)
        return 0;
    if (img->format->BytesPerPixel != 4)
        __builtin_trap();
    unsigned suma = 0;
    const auto* px = static_cast<const std::uint8_t*>(img->pixels);
    for (int y = 0; y < img->h; ++y)
        for (int x = 0; x < img->w * 4; ++x)
            suma += px[y * img->pitch + x];
    return suma == 1234567u ? 1 : 0;
}
