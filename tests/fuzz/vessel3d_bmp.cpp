// Fuzz target: vessel3d's BMP heightmap, read from a file as the game reads
// the path given as its first argument (the whole file with its cap, the
// picture's headers, its size against the grid), then what the game does
// with a picture it accepts: the terrain built from its blue bytes (on a
// grid no larger than the picture, at most 48 x 48 cells), its landing
// tests and a round's end test on it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "State.h"
#include "cargarBMP.h"
#include "fuzz_file.h"

namespace {
std::string gPath;
// The smallest grid a heightmap is asked to cover here.
const int kGrid = 8;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gPath = fuzz_file::make("fuzz_vessel3d_bmp_");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_file::write(gPath, data, size);
    std::string error;
    auto bmp = vessel3d::cargarHeightmap(gPath, kGrid, kGrid, error);
    if (!bmp)
        return 0;
    vessel3d::Settings s;
    s.sizex = std::min(bmp->rows, 48);
    s.sizey = std::min(bmp->columns, 48);
    s.visibility = 20;
    s.defaultdistcam = 25;
    s.shipheight = 1;
    s.shipradius = 1.5f;
    s.defaultzpos = 5;
    s.defaultzspeed = -0.5f;
    vessel3d::State world(s, &*bmp);
    int flat = 0;
    for (int i = 0; i < s.sizex; ++i)
        flat += world.level.planar(i, i, s.shipradius);
    for (int step = 0; step < 20 && world.end() == 0; ++step)
        world.nextframe();
    return flat == 12345 ? 1 : 0;
}
