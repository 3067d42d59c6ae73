// Fuzz target: propulsores' image preparation for textures (FreeImage
// around our own size checks and the conversion to 24 or 32 bits), then
// the bytes the upload would read, all of them.
#include "ImagenTextura.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ImagenTextura img;
    if (!leerImagenMemoria(data, size, img))
        return 0;
    // The upload reads width x height x bytes per pixel from the buffer.
    const std::size_t leidos =
        static_cast<std::size_t>(img.ancho) * static_cast<std::size_t>(img.alto) * static_cast<std::size_t>(img.bytesPorPixel);
    if ((img.bytesPorPixel != 3 && img.bytesPorPixel != 4) || leidos != img.pixeles.size())
        std::abort();
    unsigned suma = 0;
    for (std::size_t k = 0; k < leidos; k += 61)
        suma += img.pixeles[k];
    return suma == 0xFFFFFFFFu ? 1 : 0;
}
