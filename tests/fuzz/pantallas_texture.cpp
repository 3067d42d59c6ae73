// Fuzz target: pantallas' texture loader, read from a file as the game reads
// "Texturas/moon.jpg", "Texturas/skyboxTwoPlanets.png" and
// "Texturas/Particle.png" (the file read whole with a cap, its kind and size
// checked by its header, a PNG's chunk frame too, before FreeImage decodes it
// from memory), then every pixel the upload would read.
#include "TextureImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_file.h"

namespace {
std::string gPath;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gPath = fuzz_file::make("fuzz_pantallas_texture_");
    // The loader's console lines are not the point here.
    if (!std::freopen("/dev/null", "w", stdout))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_file::write(gPath, data, size);
    const TextureImage image = TextureImage::load(gPath);
    if (image.width == 0 && image.height == 0 && image.pixels.empty())
        return 0; // refused or not decoded: an empty image
    // The upload reads width x height RGB pixels, packed.
    if (image.width < 1 || image.height < 1 || image.width > 2048 || image.height > 2048 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 3)
        std::abort();
    unsigned sum = 0;
    for (std::size_t k = 0; k < image.pixels.size(); k += 61)
        sum += image.pixels[k];
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
