// Fuzz target: reflector's heightmap, read as the game reads "hmap.bmp"
// (Ground over HeightMap), then the ground's mesh and height queries. The
// ground's texture and display list need GL, which is left without a
// context: its calls do nothing.
#include "Ground.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_file.h"

namespace {
std::string gPath;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gPath = fuzz_file::make("fuzz_reflector_hmap_");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_file::write(gPath, data, size);

    Ground ground(gPath.c_str());
    const float xs[] = {-5.0f, 0.0f, 15.0f, ground.getXExtent(), ground.getXExtent() + 10.0f};
    const float zs[] = {-5.0f, 0.0f, 25.0f, ground.getZExtent(), ground.getZExtent() + 10.0f};
    double sum = 0;
    for (float x : xs)
        for (float z : zs)
            sum += ground.heightAt(x, z);
    if (!(sum >= 0.0)) std::abort(); // heights are grey levels scaled: never negative
    return 0;
}
