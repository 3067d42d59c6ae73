// The fixed step keeps wall time: steps of the set length at any frame rate,
// the part of a step not yet due carried to the next pass, and one step
// after a gap.
#include <gtest/gtest.h>

#include "PasoFijo.h"

namespace {

// Frames of `fotograma` ms from tick `inicio` for 10 s: the steps run.
unsigned pasosEnDiezSegundos(Uint32 inicio, unsigned fotograma, unsigned paso)
{
    Uint32 reloj = inicio;
    unsigned pasos = 0;
    for (Uint32 t = fotograma; t <= 10000; t += fotograma)
        pasos += pasosDebidos(reloj, inicio + t, paso);
    return pasos;
}

TEST(PasoFijo, PasosEnDiezSegundosSegunElFotograma)
{
    // The last frame falls at or before 10 s: 17 ms frames end at 9996 ms,
    // which holds 199 whole steps of 50 ms.
    struct Caso {
        unsigned fotograma, paso, pasos;
    } casos[] = {{5, 50, 200},  {16, 50, 200}, {17, 50, 199},  {33, 50, 199}, {50, 50, 200},
                 {150, 50, 198}, {5, 20, 500}, {150, 20, 495}, {33, 80, 124}, {16, 300, 33}};
    for (const Caso& c : casos) {
        EXPECT_EQ(pasosEnDiezSegundos(0, c.fotograma, c.paso), c.pasos) << c.fotograma << " ms, steps of " << c.paso;
        // The same across the wrap of SDL's 32-bit tick counter.
        EXPECT_EQ(pasosEnDiezSegundos(0xFFFFF000u, c.fotograma, c.paso), c.pasos) << c.fotograma << " ms, wrapping";
    }
}

TEST(PasoFijo, LoQueFaltaParaUnPasoEsperaAlSiguiente)
{
    Uint32 reloj = 1000;
    EXPECT_EQ(pasosDebidos(reloj, 1049, 50), 0u);
    EXPECT_EQ(reloj, 1000u);
    EXPECT_EQ(pasosDebidos(reloj, 1070, 50), 1u);
    EXPECT_EQ(reloj, 1050u); // 20 ms carried
    EXPECT_EQ(pasosDebidos(reloj, 1100, 50), 1u);
    EXPECT_EQ(reloj, 1100u);
}

TEST(PasoFijo, UnHuecoDaUnPasoYElRelojEmpiezaDeNuevo)
{
    // Up to a quarter second of steps is caught up; beyond it, one step and
    // the clock starts again from now.
    struct Caso {
        Uint32 atras;
        unsigned paso, pasos;
        Uint32 reloj; // after the pass, from 0
    } casos[] = {{299, 50, 5, 250},    {300, 50, 1, 300},   {10000, 50, 1, 10000}, {259, 20, 12, 240},
                 {260, 20, 1, 260},    {599, 300, 1, 300},  {600, 300, 1, 600},    {90, 20, 4, 80}};
    for (const Caso& c : casos) {
        Uint32 reloj = 0;
        EXPECT_EQ(pasosDebidos(reloj, c.atras, c.paso), c.pasos) << c.atras << " ms behind, steps of " << c.paso;
        EXPECT_EQ(reloj, c.reloj) << c.atras << " ms behind, steps of " << c.paso;
    }
}

} // namespace
