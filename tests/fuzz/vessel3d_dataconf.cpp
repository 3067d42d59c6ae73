// Fuzz target: vessel3d's "data.conf", read from a file as the game reads
// it (the whole file with its cap, its lines, the checks of every value the
// game reads), then what the game does with accepted settings: a round
// on generated terrain (small grids only, to keep each input quick), its
// steps with all thrust keys held, the end test and the terrain copies
// drawn round the craft.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Config.h"
#include "Paso.h"
#include "State.h"
#include "fuzz_file.h"

namespace {
std::string gPath;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gPath = fuzz_file::make("fuzz_vessel3d_dataconf_");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_file::write(gPath, data, size);
    vessel3d::Vars vars;
    std::string error;
    auto s = vessel3d::loadSettingsFile(gPath, vars, error);
    if (!s)
        return 0;
    if (static_cast<long>(s->sizex) * s->sizey > 1024)
        return 0;
    s->qenemy = std::min(s->qenemy, 8);
    vessel3d::State world(*s, nullptr);
    vessel3d::Handlers keys;
    for (int k : {vessel3d::kSpace, vessel3d::kUp, vessel3d::kDown, vessel3d::kRight, vessel3d::kLeft})
        keys.press(k);
    int ends = 0;
    for (int step = 0; step < 20; ++step) {
        ends += world.end();
        world.nextframe();
        keys.run(world.ship);
    }
    int behind = 0;
    auto xs = vessel3d::GameLevel::copias(static_cast<int>(world.ship.position.x), world.level.visibility,
                                          world.level.x, false, behind);
    auto ys = vessel3d::GameLevel::copias(static_cast<int>(world.ship.position.y), world.level.visibility,
                                          world.level.y, true, behind);
    for (const auto& r : xs)
        for (const auto& c : ys)
            for (int i = r.lo; i < r.hi; ++i)
                ends += world.level.index(i + 1, c.hi - 1) > 65535 ? 1 : 0;
    return ends == 12345 ? 1 : 0;
}
