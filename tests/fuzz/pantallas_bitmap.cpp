// Fuzz target: pantallas' BMP reader, read as the game reads its heightmap
// "Terreno/terreno6.bmp", then the ground built from it (heights from the
// red channel and vertex normals), asked for every height and normal.
#include "MoonTerrain.h"
#include "imageloader.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {
std::string gPath;
void removeFile() { std::remove(gPath.c_str()); }
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/fuzz_pantallas_bmp_XXXXXX";
    int fd = mkstemp(pattern);
    if (fd < 0) std::abort();
    close(fd);
    gPath = pattern;
    std::atexit(removeFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(gPath.c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);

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
