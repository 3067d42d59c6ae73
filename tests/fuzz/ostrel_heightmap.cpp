// Fuzz target: Ostrel's height picture reader (the shared check of the
// PNG's frame, SDL_image's decoder, the size and depth checks), then what
// the game does with a picture it accepts: the height field with its
// flattened squares (the normals that follow read only the field).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "HeightField.h"
#include "HeightPictureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static auto field = std::make_unique<HeightField>();
    std::string message;
    SurfacePtr picture = readHeightPictureMemory(data, size, message);
    if (!picture) {
        if (message.empty())
            __builtin_trap(); // a refusal always says why
        return 0;
    }
    buildHeightField(viewOfSurface(*picture), *field, 7);
    return field->height(1023, 1023) < -1e9f ? 1 : 0;
}
