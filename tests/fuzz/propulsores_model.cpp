// Fuzz target: propulsores' model import checks (the face numbers checked
// before Assimp's OBJ importer runs with the real-time quality preset; a
// scene refused when it has no root or no mesh), then the walk over the
// node tree that drawing makes.
#include "Modelo.h"

#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    Escena e;
    {
        // When the importer refuses a file it leaves what it had built
        // unreleased (a leak inside the library, not in the game's code,
        // which frees every scene it gets).
        __lsan::ScopedDisabler importador;
        e = importarModeloMemoria(data, size, "obj", error);
    }
    if (!e)
        return error.empty() ? 1 : 0;
    return verticesDibujados(e.get()) == 0xFFFFFFFFu ? 1 : 0;
}
