// Fuzz target: Crateres' ship texture reader (the PNG frame checked, then
// FreeImage's decoder from memory), then what the texture upload reads: the
// picture's rows, pitch apart, for a 24- or 32-bit picture.
#include <FreeImage.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "ModelController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    ModelController::Imagen img = ModelController::texturaDePNG(data, size, error);
    if (!img)
        return 0;
    const unsigned bpp = FreeImage_GetBPP(img.get());
    if (bpp != 24 && bpp != 32)
        return 0; // not uploaded: the ship is drawn untextured
    const unsigned w = FreeImage_GetWidth(img.get()), h = FreeImage_GetHeight(img.get());
    if (w == 0 || h == 0 || w > ModelController::LADO_MAXIMO_TEXTURA || h > ModelController::LADO_MAXIMO_TEXTURA)
        __builtin_trap();
    const BYTE* bits = FreeImage_GetBits(img.get());
    const unsigned pitch = FreeImage_GetPitch(img.get());
    unsigned sum = 0;
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w * bpp / 8; ++x)
            sum += bits[y * pitch + x];
    return sum == 1234567u ? 1 : 0;
}
