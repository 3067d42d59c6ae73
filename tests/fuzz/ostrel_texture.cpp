// Fuzz target: Ostrel's texture reader (FreeImage's PNG decoder behind the
// shared check of the PNG's frame, the conversion to 24 bits and the packing
// of rows by their pitch), then what the texture upload reads: width x
// height x 3 bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "TexturePixels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TexturePixels px;
    std::string why = readTexturePngMemory(data, size, px);
    if (!why.empty())
        return 0;
    if (px.width <= 0 || px.height <= 0 || px.rgb.size() != static_cast<std::size_t>(px.width) * px.height * 3)
        __builtin_trap();
    unsigned sum = 0;
    for (std::uint8_t b : px.rgb)
        sum += b;
    return sum == 1234567u ? 1 : 0;
}
