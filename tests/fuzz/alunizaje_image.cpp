// Fuzz target: alunizaje's picture loader, read from a file as the game reads
// its textures ("Texturas/luna.JPG", "Texturas/fuego.png" and the rest: the
// file read whole with a cap, PNG or JPEG told by its header and its size
// checked there, a PNG's chunk frame too, before FreeImage decodes it from
// memory), at both depths the uploads ask for, then every row the upload
// would read.
#include "Imagen.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_file.h"

namespace {
std::string gPath;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gPath = fuzz_file::make("fuzz_alunizaje_image_");
    // The loader's console lines are not the point here.
    if (!std::freopen("/dev/null", "w", stdout))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_file::write(gPath, data, size);
    unsigned suma = 0;
    for (unsigned bits : {24u, 32u}) {
        const Imagen i = cargarImagen(gPath.c_str(), bits);
        if (!i)
            continue; // refused or not decoded: no texture
        const unsigned w = FreeImage_GetWidth(i.get()), h = FreeImage_GetHeight(i.get());
        const unsigned pitch = FreeImage_GetPitch(i.get());
        // The upload reads h rows of w pixels at `bits`, rows 4-byte aligned.
        if (w < 1 || h < 1 || w > 2048 || h > 2048 || FreeImage_GetBPP(i.get()) != bits ||
            pitch % 4 != 0 || pitch < w * (bits / 8))
            std::abort();
        const BYTE* p = FreeImage_GetBits(i.get());
        for (unsigned y = 0; y < h; ++y)
            suma += p[static_cast<std::size_t>(y) * pitch + (w * (bits / 8) - 1)];
    }
    return suma == 0xFFFFFFFFu ? 1 : 0;
}
