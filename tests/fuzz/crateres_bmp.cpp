// Fuzz target: Crateres' heightmap reader (its checks around FreeImage's BMP
// decoder and the palette indices). A grid it accepts becomes the land: a
// round runs with meteors and enemy ships dropped onto it, through the
// contact pass and the craters.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "GameController.h"
#include "ModelController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ModelController mc;
    int w = 0, h = 0;
    std::optional<Alturas> grid = mc.alturasDeBMP(data, size, 70, w, h);
    if (!grid)
        return 0;
    Model nave;
    GameController gc;
    gc.usarModelos(&nave, std::move(*grid), w, h);
    bool quit = false;
    std::vector<Uint8> keys(SDLK_LAST, 0);
    keys[SDLK_s] = 1;
    gc.handle_inputs(keys.data(), quit);
    gc.setTiempos(0, 0, 0);
    // Drops every 3 and 6 s, one 50 ms step per pass.
    for (Uint32 t = 51; t < 120 * 51 && gc.getGameState() == GameController::RONDA; t += 51) {
        gc.temporizadores(t * 3);
        gc.controlCollisions();
    }
    return 0;
}
