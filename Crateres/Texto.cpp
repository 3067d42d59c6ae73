/*
 * Computes texture sizes and tracks whether the overlay is entered.
 */
#include "Texto.h"

int nextpoweroftwo(int x)
{
    int p = 1;
    // The cap at 2^30 keeps the shift from overflowing int.
    while (p < x && p < (1 << 30))
        p <<= 1;
    return p;
}

int round_(double value) { return static_cast<int>(value + 0.5); }

bool Modo2D::entrar()
{
    if (dentro)
        return false;
    dentro = true;
    return true;
}

bool Modo2D::salir()
{
    if (!dentro)
        return false;
    dentro = false;
    return true;
}
