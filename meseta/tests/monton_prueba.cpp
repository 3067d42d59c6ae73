// Frames of memory like the software renderer's: 24 blocks of 60 KB
// (under the 128 KB from which the C library maps a block apart) taken,
// written and given back, 50 times. Prints how many frames had to move the
// program break to get their memory, that is took it from the system.
// With "reserva" the game's heap setting comes first.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Memoria.h"

int main(int argc, char* argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "reserva") == 0 && !reservarMonton()) {
        std::fprintf(stderr, "the heap setting was not taken\n");
        return 2;
    }
    constexpr int kBloques = 24;
    constexpr std::size_t kBloque = 60 * 1024;
    std::vector<void*> bloques(kBloques);
    // Returns true when the break moved while the frame's memory was taken.
    auto cuadro = [&bloques]() {
        void* antes = sbrk(0);
        for (void*& b : bloques) {
            b = std::malloc(kBloque);
            if (b)
                std::memset(b, 1, kBloque);
        }
        bool movio = sbrk(0) != antes;
        for (void* b : bloques)
            std::free(b);
        return movio;
    };
    cuadro(); // the first frame grows the heap in any case
    int movidos = 0;
    for (int c = 0; c < 50; ++c)
        movidos += cuadro() ? 1 : 0;
    std::printf("%d\n", movidos);
    return 0;
}
