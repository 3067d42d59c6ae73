// Fuzz target: pantallas' BMP reader, read as the game reads its heightmap
// "Terreno/terreno6.bmp", then the ground built from it (heights from the
// red channel and vertex normals), asked for every height and normal.
#include "MoonTerrain.h"
#include "imageloader.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_file.h"

namespace {
std::string gPath;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gPath = fuzz_file::make("fuzz_pantallas_bmp_");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_file::write(gPath, data, size);

    Image bitmap;
    try {
        bitmap = readBitmap(gPath);
    } catch (const BitmapError&) {
        return 0; // the game prints the message and ends
    }
    if (bitmap.width < 1 || bitmap.height < 1 ||
        bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * bitmap.height * 3)
        std::abort(); // a picture read holds exactly its pixels

    MoonTerrain terrain(bitmap, 60.0f);
    float sum = 0;
    for (int row = 0; row < terrain.length(); ++row)
        for (int column = 0; column < terrain.width(); ++column)
            sum += terrain.height(column, row) + terrain.normal(column, row).y;
    if (std::isnan(sum)) std::abort();
    return 0;
}
