// Fuzz target: Crateres' OBJ/MTL subset reader. The input is the MTL text,
// a zero byte, then the OBJ text (no zero byte: all of it is the OBJ). A
// model the reader accepts becomes the ship: it gets its collision spheres,
// every shape is walked as the drawing does, and the ship falls onto a flat
// land through the contact pass.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GameController.h"
#include "ModelController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string todo(reinterpret_cast<const char*>(data), size);
    std::string::size_type cero = todo.find('\0');
    std::string mtl = cero == std::string::npos ? std::string() : todo.substr(0, cero);
    std::string obj = cero == std::string::npos ? todo : todo.substr(cero + 1);

    ModelController mc;
    Model* m = mc.parseModelText(mtl, obj);
    if (!m)
        return 0;
    float suma = 0;
    for (const Shape* s : m->getShapes()) {
        const auto& v = s->getVertices();
        const auto& t = s->getTextures();
        const auto& n = s->getNormals();
        for (size_t k = 0; k < v.size(); ++k) {
            suma += v[k].getX();
            if (k < t.size())
                suma += t[k].getY();
            if (k < n.size())
                suma += n[k].getZ();
        }
    }
    GameController gc;
    gc.usarModelos(m, Alturas(16, std::vector<float>(16, -21.0f)), 16, 16);
    bool quit = false;
    std::vector<Uint8> keys(SDLK_LAST, 0);
    keys[SDLK_s] = 1;
    gc.handle_inputs(keys.data(), quit);
    gc.setTiempos(0, 0, 0);
    for (Uint32 t = 51; t < 20 * 51 && gc.getGameState() == GameController::RONDA; t += 51) {
        gc.temporizadores(t);
        gc.controlCollisions();
    }
    return suma == 12345.0f ? 1 : 0;
}
