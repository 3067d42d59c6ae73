#include "PasoFijo.h"

#include <algorithm>

unsigned pasosDebidos(Uint32& reloj, Uint32 ahora, unsigned largo)
{
    largo = std::max(largo, 1u);
    // Tick differences are unsigned, so they survive the counter wrapping.
    const Uint32 atras = ahora - reloj;
    const unsigned debidos = atras / largo;
    const unsigned maximo = std::max(1u, RETRASO_MAXIMO_MS / largo);
    if (debidos > maximo) {
        reloj = ahora;
        return 1;
    }
    reloj += debidos * largo;
    return debidos;
}
