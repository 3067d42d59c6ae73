// Fuzz target: mosaico's heightmap reader, then what the game does with a
// picture it accepts: the height grid, the tile's mesh and normals, the
// craft falling onto it with its contact probes, the fighter over it and
// the ship camera keeping clear of it (on a clock of its own).
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "Alturas.h"
#include "CamaraNave.h"
#include "Caza.h"
#include "MallaTerreno.h"
#include "MapaBMP.h"
#include "NaveJugador.h"
#include "Reloj.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static std::uint32_t ahora = 0;
    static const bool listo = [] {
        reloj::fijar([] { return ahora; });
        std::cout.setstate(std::ios::failbit); // the game's console lines are not wanted here
        return true;
    }();
    (void)listo;
    std::vector<std::uint8_t> valores;
    std::string error;
    if (!leerMapaBMP(data, size, valores, error))
        return 0;
    alturas::borrar();
    alturas::construir(valores);
    const MallaTerreno malla = construirMalla();
    float suma = 0.0f;
    for (const Vector& n : malla.normal)
        suma += n.y;

    ahora = 1000;
    CamaraNave camara(Vector(-100, 100, -100), Vector(0, 1, 0), Vector(-100, 100, 0), 600, 350, 15);
    NaveJugador nave(Vector(-100, 100, 0), Vector(0, 0, -1), Vector(0, 1, 0), &camara);
    Caza caza(Vector(-110, 80, 10), Vector(0, 0, 1), Vector(0, 1, 0));
    caza.azar = [] { return 0.75f; };
    nave.derecha = true;
    for (int paso = 0; paso < 60 && !nave.perdi && !nave.gane; ++paso) {
        ahora += 50;
        nave.actualizar(caza.posicion);
        caza.actualizar(nave.posicion);
        camara.ver();
    }
    return suma == 12345.0f ? 1 : 0;
}
