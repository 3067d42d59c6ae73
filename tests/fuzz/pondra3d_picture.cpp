// Fuzz target: Pondra3D's picture readers on one file's bytes, as the game
// reads a texture (the PNG frame check and FreeImage's decoder, then the
// pixels packed for the upload) and as it reads a heightmap (a PNG, BMP or
// JPEG with their size checks, then the 82 x 82 samples of the terrain).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <FreeImage.h>

#include "PictureFile.h"
#include "TextureManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TextureManager* manager = TextureManager::GetInstance(); // starts FreeImage
    (void)manager;
    const std::vector<std::uint8_t> bytes(data, data + size);
    unsigned sum = 0;

    using Kind = TextureManager::TextureKind;
    Kind kind = Kind::NotPng;
    std::string why;
    Bitmap dib = TextureManager::TexturePicture(bytes, kind, why);
    if (kind == Kind::Refused && why.empty())
        __builtin_trap(); // a refusal always says why
    if (kind == Kind::Rgb || kind == Kind::Rgba) {
        const int w = static_cast<int>(FreeImage_GetWidth(dib.get()));
        const int h = static_cast<int>(FreeImage_GetHeight(dib.get()));
        const int depth = kind == Kind::Rgba ? 4 : 3;
        const std::vector<unsigned char> pixels =
            TextureManager::PackPixels(FreeImage_GetBits(dib.get()), FreeImage_GetPitch(dib.get()), h, w, depth);
        for (unsigned char b : pixels)
            sum += b;
    }

    // A heightmap whose content FreeImage does not know is taken by its name.
    FREE_IMAGE_FORMAT format = picture::FormatOf(bytes);
    if (format == FIF_UNKNOWN)
        format = FIF_PNG;
    HeightGrid grid(82, std::vector<float>(82, 0.0f));
    if (!TextureManager::SampleHeights(bytes, format, 82, 82, 0.05f, grid, why) && why.empty())
        __builtin_trap();
    for (const auto& column : grid)
        for (float v : column)
            if (!(v >= 0.0f && v <= 38.25f))
                __builtin_trap(); // three bytes times 0.05
    return sum == 1234567u ? 1 : 0;
}
