/*
 * Sets the heap's spare top space through mallopt, where available.
 */
#include "Memoria.h"

#include <malloc.h>

bool reservarMonton()
{
#ifdef M_TOP_PAD
    return mallopt(M_TOP_PAD, static_cast<int>(kReservaMonton)) == 1;
#else
    return false;
#endif
}
