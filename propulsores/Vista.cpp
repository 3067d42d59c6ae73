/*
 * Multiplies the camera's matrices and tests boxes against the resulting view in clip space,
 * before any division by w.
 */
#include "Vista.h"

#include <initializer_list>

// r must not overlap a or b, which are still being read while it is filled.
void multiplicarMatrices(const float a[16], const float b[16], float r[16])
{
    for (int columna = 0; columna < 4; ++columna)
        for (int fila = 0; fila < 4; ++fila) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += a[4 * k + fila] * b[4 * columna + k];
            r[4 * columna + fila] = s;
        }
}

bool cajaFueraDeVista(const float m[16], float x0, float x1, float y0, float y1, float z0, float z1)
{
    // Clip coordinates of the corners; a point is inside when
    // -w <= x, y, z <= w.
    float clip[8][4];
    for (int k = 0; k < 8; ++k) {
        // The bits of k pick the corner: k = 5 (binary 101) takes x1, y0, z1.
        const float x = k & 1 ? x1 : x0, y = k & 2 ? y1 : y0, z = k & 4 ? z1 : z0;
        for (int f = 0; f < 4; ++f)
            clip[k][f] = m[f] * x + m[4 + f] * y + m[8 + f] * z + m[12 + f];
    }
    for (int eje = 0; eje < 3; ++eje)
        for (float lado : {-1.0f, 1.0f}) {
            bool todos = true;
            // With lado -1 this is w - c < 0, beyond the positive plane; a corner exactly on a
            // plane keeps the box.
            for (int k = 0; k < 8 && todos; ++k)
                todos = clip[k][3] + lado * clip[k][eje] < 0;
            if (todos)
                return true;
        }
    return false;
}
