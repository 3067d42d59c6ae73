// Fuzz target: Brandle's TGA reader, as the game reaches it through
// loadImage (a file the image library calls TGA), then what the terrain does
// with a grey picture: the height map's mesh and collision shape.
#include "HeightMapModel.h"
#include "Image.h"
#include "TgaReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_file.h"

namespace {
std::string gPath;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gPath = fuzz_file::make("fuzz_brandle_tga_");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_file::write(gPath, data, size);

    std::string title, message;
    Image tga = loadTga(gPath, &title, &message);
    if (!tga.valid()) return 0;
    if (tga.pixels.size() != static_cast<size_t>(tga.width) * tga.height * tga.bytesPerPixel())
        std::abort(); // the picture must hold exactly its declared pixels

    // The height map asks for grey: the colour channels averaged.
    const int bpp = tga.bytesPerPixel();
    std::vector<std::uint8_t> grey(static_cast<size_t>(tga.width) * tga.height);
    for (size_t i = 0; i < grey.size(); ++i) {
        const std::uint8_t* p = &tga.pixels[i * bpp];
        grey[i] = static_cast<std::uint8_t>((p[0] + p[1] + p[2]) / 3);
    }
    if (grey.size() <= 128 * 128) { // the terrain of a larger map only costs time
        HeightMapModel terrain;
        terrain.buildFromGrey(grey, tga.width, tga.height);
    }
    return 0;
}
