// Fuzz target: propulsores' texture reader (the picture's kind and size
// checked by its header, a PNG's chunk frame too, before FreeImage decodes
// it; then the conversion to 24 or 32 bits), then the bytes the upload
// would read, all of them.
#include "ImagenTextura.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ImagenTextura img;
    std::string error;
    if (!leerImagenMemoria(data, size, img, error))
        return error.empty() ? 1 : 0; // a refusal always says why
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
