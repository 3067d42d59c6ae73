// Fuzz target: propulsores' model import checks (the face numbers checked
// before Assimp's OBJ importer runs with the real-time quality preset; a
// scene refused when it has no root or no mesh), then the walk over the
// node tree that drawing makes.
#include "Modelo.h"

#include <cstddef>
#include <cstdint>
#include <string>

// LeakSanitizer's switches, present only in a sanitizer build; elsewhere the
// weak declarations stay null and nothing is switched.
extern "C" __attribute__((weak)) void __lsan_disable();
extern "C" __attribute__((weak)) void __lsan_enable();

namespace {
struct SinDetectarFugas {
    SinDetectarFugas() { if (__lsan_disable) __lsan_disable(); }
    ~SinDetectarFugas() { if (__lsan_enable) __lsan_enable(); }
    SinDetectarFugas(const SinDetectarFugas&) = delete;
    SinDetectarFugas& operator=(const SinDetectarFugas&) = delete;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    Escena e;
    {
        // When the importer refuses a file it leaves what it had built
        // unreleased (a leak inside the library, not in the game's code,
        // which frees every scene it gets).
        SinDetectarFugas importador;
        e = importarModeloMemoria(data, size, "obj", error);
    }
    if (!e)
        return error.empty() ? 1 : 0;
    return verticesDibujados(e.get()) == 0xFFFFFFFFu ? 1 : 0;
}
