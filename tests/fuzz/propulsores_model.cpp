// Fuzz target: propulsores' model import checks (Assimp's OBJ importer with
// the real-time quality preset, refused when it gives no scene, no root or
// no mesh), then the walk over the node tree that drawing makes.
#include "Modelo.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    Escena e = importarModeloMemoria(data, size, "obj", error);
    if (!e)
        return error.empty() ? 1 : 0;
    return verticesDibujados(e.get()) == 0xFFFFFFFFu ? 1 : 0;
}
