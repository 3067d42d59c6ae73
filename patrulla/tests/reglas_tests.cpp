// The verdict, score, fuel, tilt keys, settings, menu boxes, glyph texts,
// the enemy's patrol and the meteor.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Movimiento.h"
#include "Reglas.h"
#include "apoyo.h"

namespace {

// A fixed list of random numbers, handed out in order.
struct AzarFijo {
    // Values are handed out by position, so each test lists them in the order the code under test
    // draws them.
    std::vector<int> valores;
    size_t usados = 0;
    // The returned source keeps a pointer to this object, so the AzarFijo must outlive it. A draw
    // past the end of the list makes at() throw, so a test also fails when the code draws more
    // numbers than it lists.
    Azar fuente() {
        return [this] { return valores.at(usados++); };
    }
};

// All the limits are strict: both tilts must lie between -5 and 5, x between 21 and 24, and z
// between -21.5 and -18.5. A tilt of 4.9 wins and one of exactly 5 loses.
TEST(Veredicto, Tabla) {
    struct Caso {
        float angleX, angleZ, x, z;
        bool gana;
    };
    // The first six rows vary the tilts, the next four put the position exactly on a limit, and
    // the last two sit 0.01 inside opposite corners of the landing area.
    const Caso casos[] = {
        {4.9f, 4.9f, 22.0f, -20.0f, true},   {-4.9f, -4.9f, 22.0f, -20.0f, true},
        {5.0f, 0.0f, 22.0f, -20.0f, false},  {0.0f, 5.0f, 22.0f, -20.0f, false},
        {-5.0f, 0.0f, 22.0f, -20.0f, false}, {0.0f, -5.0f, 22.0f, -20.0f, false},
        {0.0f, 0.0f, 21.0f, -20.0f, false},  {0.0f, 0.0f, 24.0f, -20.0f, false},
        {0.0f, 0.0f, 22.0f, -21.5f, false},  {0.0f, 0.0f, 22.0f, -18.5f, false},
        {0.0f, 0.0f, 21.01f, -21.49f, true}, {0.0f, 0.0f, 23.99f, -18.51f, true},
    };
    for (const Caso& c : casos) {
        // The height stays at 1 in each row, so this table says nothing about how y affects the
        // verdict.
        const posObjeto p{c.x, 1.0f, c.z};
        EXPECT_EQ(ganaste(c.angleX, c.angleZ, p), c.gana) << c.angleX << " " << c.angleZ << " " << c.x << " " << c.z;
        // The text must come from the same decision as ganaste, otherwise the screen could
        // contradict the result.
        EXPECT_EQ(textoVeredicto(c.angleX, c.angleZ, p), c.gana ? "GANASTE" : "PERDISTE");
    }
}

TEST(Puntos, BajaUnoPorCuadroSinPausaYNoBajaDeCero) {
    EXPECT_EQ(pasoPuntos(5000, false), 4999);
    // A paused frame leaves the score as it is.
    EXPECT_EQ(pasoPuntos(5000, true), 5000);
    EXPECT_EQ(pasoPuntos(1, false), 0);
    // Zero stays zero, so the score never turns negative however many frames follow.
    EXPECT_EQ(pasoPuntos(0, false), 0);
    EXPECT_EQ(textoPuntos(0), "PUNTOS 0");
    EXPECT_EQ(textoPuntos(4999), "PUNTOS 4999");
}

TEST(Combustible, UnDecimoPorCuadroHastaCero) {
    EXPECT_FLOAT_EQ(quemarCombustible(100.0f), 99.9f);
    // These results are compared exactly, because a tiny remainder would still count as fuel.
    // Burning a tenth from 0.05 would give -0.05 without the floor at zero.
    EXPECT_EQ(quemarCombustible(0.1f), 0.0f);
    EXPECT_EQ(quemarCombustible(0.05f), 0.0f);
    EXPECT_EQ(quemarCombustible(0.0f), 0.0f);
    float c = 100.0f;
    int cuadros = 0;
    // The limit of 2000 frames ends the loop even if burning ever stops lowering the fuel.
    while (c > 0.0f && cuadros < 2000) {
        c = quemarCombustible(c);
        ++cuadros;
    }
    EXPECT_EQ(c, 0.0f);
    // A tenth has no exact float value, so a thousand subtractions from 100 may reach zero a frame
    // early or late.
    EXPECT_NEAR(cuadros, 1000, 1);
}

TEST(Inclinacion, LasTeclasSegunElRumboDeLaVista) {
    struct Caso {
        float posH;
        TeclasInclinacion t;
        float dX, dZ; // change of angleX and angleZ with dt 2 (step 3)
    };
    // The flags are filled by position: U is the first, D the second, R the third and L the
    // fourth. Reordering the fields of TeclasInclinacion would silently change what these rows
    // press.
    const TeclasInclinacion R{false, false, true, false}, L{false, false, false, true};
    const TeclasInclinacion U{true, false, false, false}, D{false, true, false, false};
    // Each key acts on a different angle in each quarter turn of the view. R raises angleZ up to
    // 45 degrees, lowers angleX from 46 to 135, lowers angleZ from 136 to 225, raises angleX from
    // 226 to 315, and then starts over. Fractions are cut before the quarter is chosen: -45.9
    // becomes -45, which is 315, while -44.9 becomes 316 and falls in the first quarter.
    const Caso casos[] = {
        {0, R, 0, 3},     {0, L, 0, -3},    {0, U, 3, 0},      {0, D, -3, 0},
        {45, R, 0, 3},    {46, R, -3, 0},   {90, L, 3, 0},     {135, U, 0, 3},   {135, D, 0, -3},
        {136, R, 0, -3},  {180, L, 0, 3},   {225, U, -3, 0},   {225, D, 3, 0},
        {226, R, 3, 0},   {270, L, -3, 0},  {315, U, 0, -3},   {315, D, 0, 3},
        {316, R, 0, 3},   {-90, R, 3, 0},   {-45.9f, R, 3, 0}, {-44.9f, R, 0, 3},
        {720, U, 3, 0},   {405.5f, R, 0, 3},
    };
    for (const Caso& c : casos) {
        // Starting from 1 and -1 instead of zero shows that inclinar adds to the angles and does
        // not overwrite them.
        float ax = 1.0f, az = -1.0f;
        inclinar(c.t, c.posH, 2.0f, ax, az);
        EXPECT_FLOAT_EQ(ax - 1.0f, c.dX) << "posH " << c.posH;
        EXPECT_FLOAT_EQ(az + 1.0f, c.dZ) << "posH " << c.posH;
    }
    // The whole-degree angle is brought into 0 to 359, so -90 becomes 270. The fraction is cut
    // toward zero, not rounded down, which is why -0.5 gives 0 and not 359.
    EXPECT_EQ(anguloVista(-90.0f), 270);
    EXPECT_EQ(anguloVista(-0.5f), 0);
    EXPECT_EQ(anguloVista(359.9f), 359);
    // Opposite keys cancel; the angles have no limit.
    float ax = 170.0f, az = 0.0f;
    // With all four keys down both angles must come back exactly, so equal steps have to be added
    // and taken away.
    inclinar({true, true, true, true}, 0, 6, ax, az);
    EXPECT_EQ(ax, 170.0f);
    EXPECT_EQ(az, 0.0f);
    // The step is 1.5 times dt, so a dt of 6 adds 9 and takes 170 to 179.
    inclinar({true, false, false, false}, 0, 6, ax, az);
    EXPECT_EQ(ax, 179.0f);
}

TEST(Ajustes, DistanciaDeCamaraYEscalaDeTiempo) {
    // A left click adds 1 up to a ceiling of 5, and a right click takes 1 away down to -10. At a
    // limit the value is returned unchanged.
    EXPECT_EQ(clicIzquierdoAc(4.0f, false), 5.0f);
    EXPECT_EQ(clicIzquierdoAc(5.0f, false), 5.0f);
    EXPECT_EQ(clicIzquierdoAc(0.0f, true), 0.0f); // not while the menu is shown
    EXPECT_EQ(clicDerechoAc(-9.0f), -10.0f);
    EXPECT_EQ(clicDerechoAc(-10.0f), -10.0f);
    // The time scale moves in steps of 1 and stays between 1 and 6, so it can never reach zero and
    // stop the scaled clocks.
    EXPECT_EQ(subirDt(5.0f), 6.0f);
    EXPECT_EQ(subirDt(6.0f), 6.0f);
    EXPECT_EQ(bajarDt(2.0f), 1.0f);
    EXPECT_EQ(bajarDt(1.0f), 1.0f);
}

TEST(Menu, CajasConBordesEstrictos) {
    struct Caso {
        int mX, mY; // panel coordinates; the window point is (mX + 80, mY + 60)
        AccionMenu accion;
    };
    // Points one pixel inside a box are paired with points on its border. The first box takes x
    // from 51 to 89 and y from 111 to 139, while 50, 90, 110 and 140 already miss. The lights
    // share one row, with y strictly between 290 and 320.
    const Caso casos[] = {
        {51, 111, AccionMenu::MasRapido},  {89, 139, AccionMenu::MasRapido}, {50, 120, AccionMenu::Ninguna},
        {90, 120, AccionMenu::Ninguna},    {70, 110, AccionMenu::Ninguna},   {70, 140, AccionMenu::Ninguna},
        {151, 111, AccionMenu::MasLento},  {190, 120, AccionMenu::Ninguna},  {75, 200, AccionMenu::Lineas},
        {100, 200, AccionMenu::Ninguna},   {175, 239, AccionMenu::Relleno},  {175, 240, AccionMenu::Ninguna},
        {275, 215, AccionMenu::TexturaSi}, {375, 215, AccionMenu::TexturaNo}, {350, 215, AccionMenu::Ninguna},
        {65, 305, AccionMenu::LuzRoja},    {80, 305, AccionMenu::Ninguna},   {115, 305, AccionMenu::LuzVerde},
        {165, 305, AccionMenu::LuzAzul},   {215, 305, AccionMenu::LuzBlanca}, {265, 305, AccionMenu::Luz7},
        {315, 305, AccionMenu::Luz9},      {365, 305, AccionMenu::Luz3},     {415, 305, AccionMenu::Luz1},
        {430, 305, AccionMenu::Ninguna},   {415, 290, AccionMenu::Ninguna},  {415, 320, AccionMenu::Ninguna},
        {-10, -10, AccionMenu::Ninguna},   {240, 20, AccionMenu::Ninguna},
    };
    // accionMenu takes window coordinates, so the panel offset is added here: panel point (51,
    // 111) is passed as (131, 171).
    for (const Caso& c : casos)
        EXPECT_EQ(accionMenu(c.mX + 80, c.mY + 60), c.accion) << c.mX << ", " << c.mY;
}

TEST(Texto, IndicesDeGlifos) {
    // Digits take indices 0 to 9, letters 10 to 35 and the space 36. These indices also select the
    // entry of sizeT in disponerTexto, so the order must match the glyph tables.
    EXPECT_EQ(indiceGlifo('0'), 0);
    EXPECT_EQ(indiceGlifo('9'), 9);
    EXPECT_EQ(indiceGlifo('A'), 10);
    EXPECT_EQ(indiceGlifo('Z'), 35);
    EXPECT_EQ(indiceGlifo(' '), 36);
    // '@' and '[' are the neighbours of 'A' and 'Z' in ASCII and catch a range that is off by one.
    // The value 200 is negative where char is signed, and must not turn into an index there
    // either.
    for (char c : {'a', 'z', '-', '.', '@', '[', '\0', '\n', static_cast<char>(200)})
        EXPECT_EQ(indiceGlifo(c), -1) << static_cast<int>(c);
}

TEST(Texto, GrandeCentradoYPequenoArribaALaIzquierda) {
    // Widths are fractions of the text height, which is 40 for large text and 20 for small. A
    // glyph of 0.75 is therefore 30 or 15 wide.
    float sizeT[kGlifos];
    for (float& s : sizeT)
        s = 0.75f;
    // One narrower letter tells real summing of widths from multiplying the length by a fixed
    // width. GANASTE has no I, PERDISTE has one.
    sizeT[indiceGlifo('I')] = 0.5f;

    const auto gana = disponerTexto("GANASTE", sizeT, true);
    ASSERT_EQ(gana.size(), 7u);
    // Seven glyphs of 30 make 210, so the line runs from 215 to 425 across a width of 640.
    EXPECT_FLOAT_EQ(gana.front().x0, (640.0f - 7 * 30.0f) / 2);
    EXPECT_FLOAT_EQ(gana.back().x1, (640.0f + 7 * 30.0f) / 2);
    EXPECT_FLOAT_EQ(gana.front().y0, 220.0f);
    EXPECT_FLOAT_EQ(gana.front().y1, 260.0f);
    const auto pierde = disponerTexto("PERDISTE", sizeT, true);
    ASSERT_EQ(pierde.size(), 8u);
    // One narrower glyph (I, 20 wide): 7 * 30 + 20 = 230 across.
    EXPECT_FLOAT_EQ(pierde.front().x0, (640.0f - 230.0f) / 2);
    for (size_t k = 1; k < pierde.size(); ++k)
        EXPECT_FLOAT_EQ(pierde[k].x0, pierde[k - 1].x1); // no gaps

    const auto puntos = disponerTexto("PUNTOS 0", sizeT, false);
    ASSERT_EQ(puntos.size(), 8u);
    EXPECT_FLOAT_EQ(puntos.front().x0, 10.0f);
    EXPECT_FLOAT_EQ(puntos.front().x1, 25.0f);
    EXPECT_FLOAT_EQ(puntos.front().y0, 10.0f);
    EXPECT_FLOAT_EQ(puntos.front().y1, 30.0f);
    // The space gets a box of its own, with glyph 36, so the digit after it keeps its distance.
    EXPECT_EQ(puntos[6].indice, 36);
    EXPECT_EQ(puntos[7].indice, 0);

    // Characters without a glyph are left out, not looked up.
    const auto raro = disponerTexto("a-B", sizeT, false);
    // Neither the lower case letter nor the hyphen has a glyph, which leaves only B, at index 11.
    ASSERT_EQ(raro.size(), 1u);
    EXPECT_EQ(raro[0].indice, 11);
}

// ---------------------------------------------------------------- clocks

TEST(Relojes, ElPrimerCuadroNoRecorreLaCarga) {
    // The loop's first frame comes 3 s after SDL started (loading): it
    // spans nothing, the next 40 ms later spans 40 (80 at twice the
    // speed), and the enemy's first step spans from the first frame.
    const Posiciones suelo = posicionesPlanas(48);
    Relojes relojes;
    Enemigo e;
    // The first call only sets the starting point, for the frame clock and for the enemy's time_ne
    // alike.
    EXPECT_EQ(relojes.cuadro(3000, 2.0f, e), 0.0f);
    EXPECT_EQ(e.time_ne, 3000.0f);
    EXPECT_FLOAT_EQ(relojes.cuadro(3040, 2.0f, e), 80.0f);
    EXPECT_FLOAT_EQ(relojes.cuadro(3050, 1.0f, e), 10.0f);
    // An enemy step in the middle of the terrain takes two random numbers, one for each tilt.
    AzarFijo azar{{0, 0}};
    Vertex choque;
    // The sample list is empty, so the enemy has no point that could touch the ground. The true
    // result here tells that a step was due.
    ASSERT_TRUE(pasoEnemigo(e, 3040, 1.0f, azar.fuente(), {}, suelo, choque));
    // A free fall of 40 - 10 scaled milliseconds.
    EXPECT_FLOAT_EQ(e.vel_down, -9.8f * 30.0f / 6000000.0f);
    EXPECT_NEAR(e.pos.posY, 22.0f, 0.01f);
}

TEST(Relojes, EnPausaNadaAvanzaYAlSalirElEnemigoNoRecorreLaPausa) {
    const Posiciones suelo = posicionesPlanas(48);
    Relojes relojes;
    Enemigo e;
    relojes.cuadro(1000, 1.0f, e);
    // There are enough numbers for exactly two steps. If the early call at 11030 drew any, the
    // last step would run out and throw.
    AzarFijo azar{{0, 0, 0, 0}};
    Vertex choque;
    ASSERT_TRUE(pasoEnemigo(e, 1050, 1.0f, azar.fuente(), {}, suelo, choque)); // last step at 1050
    EXPECT_FLOAT_EQ(relojes.cuadro(1050, 1.0f, e), 50.0f);

    relojes.alternarPausa(1060, e);
    EXPECT_TRUE(relojes.pausa());
    // Paused frames return zero but still move the frame clock on, so that time is not handed out
    // later.
    EXPECT_EQ(relojes.cuadro(5000, 1.0f, e), 0.0f);
    EXPECT_EQ(relojes.cuadro(11000, 1.0f, e), 0.0f);
    // Resuming sets time_ne to the current time. Without that, the next enemy step would span the
    // whole pause.
    relojes.alternarPausa(11010, e);
    EXPECT_FALSE(relojes.pausa());
    EXPECT_EQ(e.time_ne, 11010.0f);
    // The first frame after the pause spans from the last paused frame.
    EXPECT_FLOAT_EQ(relojes.cuadro(11030, 1.0f, e), 30.0f);
    // The enemy's next step waits 40 ms from the resume and spans 40, not
    // the ten seconds paused.
    const float antes = e.vel_down;
    EXPECT_FALSE(pasoEnemigo(e, 11030, 1.0f, azar.fuente(), {}, suelo, choque));
    ASSERT_TRUE(pasoEnemigo(e, 11050, 1.0f, azar.fuente(), {}, suelo, choque));
    EXPECT_FLOAT_EQ(e.vel_down - antes, -9.8f * 30.0f / 6000000.0f);
}

// ---------------------------------------------------------------- enemy

TEST(Enemigo, EnLaFranjaCentralGiraAlAzarYCae) {
    const Posiciones suelo = posicionesPlanas(48);
    Enemigo e;
    e.pos = {20.0f, 22.0f, -20.0f};
    AzarFijo azar{{4, 1}};
    Vertex choque;
    ASSERT_TRUE(pasoEnemigo(e, 1000, 1.0f, azar.fuente(), {}, suelo, choque));
    EXPECT_EQ(azar.usados, 2u);
    // Each tilt is -10 plus a fixed number divided by the draw plus one. The draw 4 gives 16 / 5
    // and a tilt of -6.8, and the draw 1 gives 11 / 2 and a tilt of -4.5.
    EXPECT_FLOAT_EQ(e.angleXen, -10.0f + 16.0f / 5.0f); // speed 0 is not above 0
    EXPECT_FLOAT_EQ(e.angleZen, -10.0f + 11.0f / 2.0f);
    EXPECT_FALSE(e.sube);
    EXPECT_EQ(e.time_ne, 1000.0f);
    // A free fall of (1000 - 10) scaled milliseconds.
    const float v = -9.8f * 990.0f / 6000000.0f;
    EXPECT_FLOAT_EQ(e.vel_down, v);
    EXPECT_NEAR(e.pos.posY, 22.0f + v * 990.0f, 1e-5f);
}

TEST(Enemigo, CadaCuarentaMilisegundos) {
    const Posiciones suelo = posicionesPlanas(48);
    Enemigo e;
    e.time_ne = 1000.0f;
    e.sube = true;
    // The list is empty, so any draw in a call that is not yet due would throw.
    AzarFijo azar{{}};
    Vertex choque;
    EXPECT_FALSE(pasoEnemigo(e, 1039, 1.0f, azar.fuente(), {}, suelo, choque));
    // The flag is cleared even when no step is taken, so it is true only after a call in which the
    // engine ran.
    EXPECT_FALSE(e.sube);
    EXPECT_EQ(e.pos.posY, 22.0f);
    EXPECT_EQ(azar.usados, 0u);
}

TEST(Enemigo, EnLosBordesVuelveYSube) {
    const Posiciones suelo = posicionesPlanas(48);
    Enemigo e;
    // This position lies outside the middle band on both axes, and the speeds are high enough to
    // be reset.
    e.pos = {34.0f, 22.0f, -5.0f};
    e.vel_x = 15000.0f / 6000000.0f;
    e.vel_z = 13000.0f / 6000000.0f;
    e.angleXen = 0.0f;
    e.angleZen = 0.0f;
    AzarFijo azar{{2, 1}};
    Vertex choque;
    ASSERT_TRUE(pasoEnemigo(e, 100, 1.0f, azar.fuente(), {}, suelo, choque));
    EXPECT_TRUE(e.sube);
    EXPECT_FLOAT_EQ(e.angleXen, 2.0f);
    EXPECT_FLOAT_EQ(e.angleZen, -2.0f);
    // Speeds reset to 9500 and 10500 before the step; the engine then
    // pushes along the new tilts for 90 scaled milliseconds.
    const float a = 13.5f * 90.0f / 6000000.0f;
    const float d = 3.14159265358979f / 180.0f;
    // The step scales the engine's push by the sine and cosine of the new tilts, which is why the
    // angles must be set before the speeds are updated.
    EXPECT_NEAR(e.vel_x, 9500.0f / 6000000.0f - std::sin(2.0f * d) * a, 1e-9f);
    EXPECT_NEAR(e.vel_z, 10500.0f / 6000000.0f + std::cos(2.0f * d) * std::sin(-2.0f * d) * a, 1e-9f);

    // Low: climbs with 18.
    Enemigo bajo;
    bajo.pos = {20.0f, 13.0f, -20.0f};
    AzarFijo azar2{{0, 0}};
    ASSERT_TRUE(pasoEnemigo(bajo, 1010, 1.0f, azar2.fuente(), {}, suelo, choque));
    EXPECT_TRUE(bajo.sube);
    // angleXen -10 + 16 = 6, angleZen -10 + 11 = 1; engine 18 for 1000.
    EXPECT_GT(bajo.vel_up, 0.0f);
    // The enemy's clock starts at 0, so at 1010 the step spans 1010 - 10 = 1000. The tilts of 6
    // and 1 degrees take a little off the lift.
    EXPECT_NEAR(bajo.vel_up, 18.0f * std::cos(6.0f * d) * std::cos(1.0f * d) * 1000.0f / 6000000.0f, 1e-9f);
}

TEST(Enemigo, TopeDeVelocidad) {
    const Posiciones suelo = posicionesPlanas(48);
    Enemigo e;
    e.pos = {20.0f, 22.0f, -20.0f};
    e.vel_x = -25000.0f / 6000000.0f;
    // A speed over the cap is set to 18000 with its sign kept, which is less than the 19000 that
    // passes unchanged. The cap is therefore a threshold with a lower reset value, not a plain
    // clamp.
    e.vel_z = 19000.0f / 6000000.0f; // not above the cap
    AzarFijo azar{{9, 9}};
    Vertex choque;
    // The engine stays off at this height in the middle band, so the step adds nothing to the
    // sideways speeds checked below.
    pasoEnemigo(e, 40, 1.0f, azar.fuente(), {}, suelo, choque);
    EXPECT_FLOAT_EQ(e.vel_x, -18000.0f / 6000000.0f);
    EXPECT_FLOAT_EQ(e.vel_z, 19000.0f / 6000000.0f);
}

// ---------------------------------------------------------------- meteor

TEST(Meteoro, ApareceCada30Segundos) {
    Meteoro m;
    AzarFijo azar{{57, 33}};
    // The first meteor is counted from time 0, so it is not due at 29999. A draw here would use up
    // the numbers that the next call needs.
    EXPECT_FALSE(aparecerMeteoro(m, 29999, azar.fuente()));
    EXPECT_FALSE(m.hay);
    ASSERT_TRUE(aparecerMeteoro(m, 30000, azar.fuente()));
    EXPECT_TRUE(m.hay);
    EXPECT_EQ(m.startMet, 30000u);
    EXPECT_EQ(m.startMovMet, 30000u);
    EXPECT_EQ(m.pos.posX, 21.0f);  // 10 + 57 / 5
    EXPECT_EQ(m.pos.posY, 60.0f);
    EXPECT_EQ(m.pos.posZ, -16.0f); // -10 - 33 / 5
    EXPECT_EQ(m.vel_down, -0.05f);
    EXPECT_TRUE(m.first);
    // The wait starts again at startMet, so 59999 is one millisecond too early.
    EXPECT_FALSE(aparecerMeteoro(m, 59999, azar.fuente()));
}

TEST(Meteoro, LasZonasDeCaida) {
    Meteoro m;
    // Draws of 0 and 99 are the ends of the range used here. Whole division by 5 turns 99 into 19,
    // so x runs from 10 to 29 and z from -10 to -29.
    AzarFijo azar{{99, 0, 0, 99}};
    aparecerMeteoro(m, 40000, azar.fuente());
    EXPECT_EQ(m.pos.posX, 29.0f);
    EXPECT_EQ(m.pos.posZ, -10.0f);
    aparecerMeteoro(m, 70001, azar.fuente()); // a falling one is replaced
    EXPECT_EQ(m.pos.posX, 10.0f);
    EXPECT_EQ(m.pos.posZ, -29.0f);
    EXPECT_EQ(m.pos.posY, 60.0f);
}

TEST(Meteoro, SoloDaUnPasoPasados29Milisegundos) {
    const Posiciones suelo = posicionesPlanas(48);
    Meteoro m;
    m.hay = true;
    m.pos = {20.0f, 50.0f, -20.0f};
    m.startMovMet = 1000;
    Vertex choque;
    // Exactly 29 ms is still too short; the step comes at 30.
    EXPECT_FALSE(pasoMeteoro(m, 1029, false, 1.0f, {}, suelo, choque));
    EXPECT_EQ(m.pos.posY, 50.0f);
    // A refused step must leave startMovMet alone, because that is how the time of short frames
    // adds up.
    EXPECT_EQ(m.startMovMet, 1000u);
    pasoMeteoro(m, 1030, false, 1.0f, {}, suelo, choque);
    EXPECT_LT(m.pos.posY, 50.0f);
    EXPECT_EQ(m.startMovMet, 1030u);
}

TEST(Meteoro, CuadrosCortosSeguidosTambienLoMueven) {
    // Frames 20 ms apart: the time adds up until a step is due.
    const Posiciones suelo = posicionesPlanas(48);
    Meteoro m;
    m.hay = true;
    m.pos = {20.0f, 50.0f, -20.0f};
    m.vel_down = -0.05f;
    m.startMovMet = 1000;
    Vertex choque;
    // A step falls due on every second frame, at 1040, 1080 and so on up to 1200. Five steps of 40
    // ms at 0.05 or faster lower the meteor by at least 10, well past the 5 checked here.
    for (std::uint32_t now = 1020; now <= 1200; now += 20)
        pasoMeteoro(m, now, false, 1.0f, {}, suelo, choque);
    EXPECT_LT(m.pos.posY, 45.0f);
}

TEST(Meteoro, EnPausaNoSeMueveYLaPausaNoSeAcumula) {
    const Posiciones suelo = posicionesPlanas(48);
    Meteoro m;
    m.hay = true;
    m.pos = {20.0f, 50.0f, -20.0f};
    m.vel_down = -0.05f;
    m.startMovMet = 1000;
    Vertex choque;
    pasoMeteoro(m, 5000, true, 1.0f, {}, suelo, choque);
    EXPECT_EQ(m.pos.posY, 50.0f);
    // The pause moves the clock on without moving the meteor. Otherwise the next step would span
    // 4040 ms.
    EXPECT_EQ(m.startMovMet, 5000u);
    pasoMeteoro(m, 5040, false, 1.0f, {}, suelo, choque);
    // 40 scaled ms at 0.05 a millisecond and more: about 2 units, not 200.
    EXPECT_GT(m.pos.posY, 47.0f);
    EXPECT_LT(m.pos.posY, 48.5f);
}

TEST(Meteoro, AlChocarMarcaElLugarYDesaparece) {
    const Posiciones suelo = posicionesPlanas(48);
    Meteoro m;
    m.hay = true;
    m.pos = {20.0f, 1.0f, -20.0f};
    m.startMovMet = 1000;
    Vertex choque;
    // One sample 1.5 below the meteor's origin: under ground 0.
    const std::vector<Vertex> muestras{{0.0f, -15.0f, 0.0f}};
    // Unlike pasoEnemigo, a true result here reports a hit and not merely that a step was taken.
    EXPECT_TRUE(pasoMeteoro(m, 1040, false, 1.0f, muestras, suelo, choque));
    EXPECT_FALSE(m.hay);
    EXPECT_TRUE(m.choco);
    // The sample is turned by 20 about x and 10 about z before it lands.
    const Vertex p = transformar(matrizModelo(20.0f, 1.0f, -20.0f, 20.0f, 10.0f, false), muestras[0]);
    // The impact point is the sample's place in the world, not the meteor's origin. Only x and z
    // are compared, since the fall during the step changes the height.
    EXPECT_FLOAT_EQ(choque.x, p.x);
    EXPECT_FLOAT_EQ(choque.z, p.z);
}

} // namespace
