/*
 * Keeps a square grid of heights and shapes it with random numbers. generateMap adds the bumps
 * first and flattens the discs last, so no bump can roughen a finished plateau; both steps work on
 * the same array, clipped to its edges. The dump to a text file reads the grid without changing
 * it.
 */
#include "Mapa.h"

#include <algorithm>
#include <cmath>

#include "platform.h"

// A negative size becomes an empty map. The product is taken in size_t, since the cast comes
// before the multiplication.
Mapa::Mapa(int size) : elevaciones(static_cast<std::size_t>(std::max(size, 0)) * std::max(size, 0), 0.0f),
                       size(std::max(size, 0)), utils(0.0, 0.85, 100)
{
}

namespace {

// A centre in 0..size: rand() * size / 32767 with the 15-bit source, so it
// reaches `size` itself only when the draw is 32767.
int centroAlAzar(int size)
{
    // With size 200, a draw of 16384 gives 100.003, cut to 100.
    return static_cast<int>(platform::rand15() * static_cast<double>(size) / 32767.0);
}

} // namespace

void Mapa::agregarBache(int xrand, int yrand, double altura, int radio)
{
    for (int i = std::max(0, xrand - radio); i <= std::min(size - 1, xrand + radio); ++i)
        for (int j = std::max(0, yrand - radio); j <= std::min(size - 1, yrand + radio); ++j) {
            int dx = i - xrand, dy = j - yrand;
            float dist = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            if (dist >= radio)
                continue;
            float& h = elevaciones[index(i, j)];
            // The centre has distance 0 and would divide by zero, so it gets the same amount as a
            // cell at distance 1. A cell 3 across and 4 down is at distance 5 and gets altura *
            // 0.44.
            if (dist == 0.0f)
                h += static_cast<float>(altura * 2.2);
            else
                h += static_cast<float>(altura * 2.2 / dist);
        }
}

void Mapa::aplanarMeseta(int xrand, int yrand, int radio)
{
    float suma = 0.0f;
    int cuenta = 0;
    // Visits the cells of the clipped disc. It runs twice, because the mean must be complete
    // before any height is overwritten.
    auto celdas = [&](auto&& hacer) {
        for (int i = std::max(0, xrand - radio); i <= std::min(size - 1, xrand + radio); ++i)
            for (int j = std::max(0, yrand - radio); j <= std::min(size - 1, yrand + radio); ++j) {
                int dx = i - xrand, dy = j - yrand;
                if (std::sqrt(static_cast<float>(dx * dx + dy * dy)) < radio)
                    hacer(elevaciones[index(i, j)]);
            }
    };
    celdas([&](float& h) {
        suma += h;
        ++cuenta;
    });
    // A disc wholly off the map, or a radius of 0, holds no cells and has no mean.
    if (cuenta == 0)
        return;
    float media = suma / cuenta;
    celdas([&](float& h) { h = media; });
}

void Mapa::generateMap(int dificultad)
{
    // A difficulty other than 1, 2 or 3 gives no bumps, but the plateaus are still made.
    int factor = dificultad == 1 ? 40 : dificultad == 2 ? 90 : dificultad == 3 ? 110 : 0;
    int baches = size * factor;
    ++generacion;
    for (int k = 0; k < baches; ++k) {
        int xrand = centroAlAzar(size);
        int yrand = centroAlAzar(size);
        double altura = utils.getRandomDistribucionNormal();
        // Radius 7 to 17; 17 needs the top draw, 32767.
        int radio = static_cast<int>(platform::rand15() * 10 / 32767.0) + 7;
        agregarBache(xrand, yrand, altura, radio);
    }
    for (int k = 0; k < 12; ++k) {
        int xrand = centroAlAzar(size);
        int yrand = centroAlAzar(size);
        int radio = static_cast<int>(platform::rand15() * 8 / 32767.0) + 7;
        aplanarMeseta(xrand, yrand, radio);
    }
}

bool Mapa::guardarMapaArchivo(std::FILE* arch) const
{
    if (!arch)
        return false;
    bool ok = std::fprintf(arch, " MAPA de ALTURAS! \n") > 0;
    // The first failed write ends both loops through ok.
    for (int x = 0; x < size && ok; ++x)
        for (int y = 0; y < size && ok; ++y)
            ok = std::fprintf(arch, "X = %d  Z = %d Y = %f \n", x, y, getZ(x, y)) > 0;
    // Flushed now: the file stays open for the whole run and a killed game
    // would otherwise lose the buffered tail of the dump.
    return std::fflush(arch) == 0 && ok;
}
