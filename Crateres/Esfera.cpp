#include "Esfera.h"

#include <algorithm>
#include <cmath>

namespace {

// The vertex of ring `piso` (0: the +z pole, pisos: the -z pole) at slice
// `corte`. Angles and sines in float, and the last slice closing the ring on
// the first exactly, as gluSphere computes them: the same floats give the
// same pixels.
Esfera::Vertice vertice(float radio, int piso, int pisos, int corte, int cortes)
{
    const double pi = 3.14159265358979323846;
    const float theta = corte == cortes ? 0.0f : static_cast<float>(2 * pi * corte / cortes);
    const float rho = static_cast<float>(pi * piso / pisos);
    const float st = static_cast<float>(std::sin(theta)), ct = static_cast<float>(std::cos(theta));
    const float sr = static_cast<float>(std::sin(rho)), cr = static_cast<float>(std::cos(rho));
    return Esfera::Vertice{{radio * sr * st, radio * sr * ct, radio * cr}, {sr * st, sr * ct, cr}};
}

} // namespace

Esfera::Esfera(float radio, int cortes, int pisos)
{
    cortes = std::max(cortes, 2);
    pisos = std::max(pisos, 2);
    norte.push_back(Vertice{{0, 0, radio}, {0, 0, 1}});
    for (int c = cortes; c >= 0; --c)
        norte.push_back(vertice(radio, 1, pisos, c, cortes));
    sur.push_back(Vertice{{0, 0, -radio}, {0, 0, -1}});
    for (int c = 0; c <= cortes; ++c)
        sur.push_back(vertice(radio, pisos - 1, pisos, c, cortes));
    for (int p = 1; p < pisos - 1; ++p) {
        std::vector<Vertice> tira;
        for (int c = 0; c <= cortes; ++c) {
            tira.push_back(vertice(radio, p + 1, pisos, c, cortes));
            tira.push_back(vertice(radio, p, pisos, c, cortes));
        }
        tiras.push_back(std::move(tira));
    }
}
