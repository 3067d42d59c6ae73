/*
 * Steps a NaveJugador through single updates and checks its contact probes, verdict, physics,
 * steering, restart and printed text. An update takes the time since ultimoTick, looks for a hit
 * or a contact, and otherwise applies turns, thrust and gravity. A contact is judged by the speed
 * the craft arrives with; after that the craft is frozen until reiniciar. Expected heights and
 * probes depend on the ground, so the tests that rely on it lay it first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CamaraNave.h"
#include "NaveJugador.h"
#include "Reglas.h"
#include "apoyo.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

class Nave : public ConReloj {
protected:
    void SetUp() override
    {
        ConReloj::SetUp();
        nave.ultimoTick = ahora;
    }
    NaveJugador nave{Vector(0, 100, 0), Vector(0, 0, -1), Vector(0, 1, 0), nullptr};
    // Far from the craft: never a hit.
    const Vector lejos{5000, 5000, 5000};
    // One update after ms milliseconds; returns what it printed.
    std::string paso(std::uint32_t ms)
    {
        ahora += ms;
        CaptureStdout();
        nave.actualizar(lejos);
        return GetCapturedStdout();
    }
};

struct CasoVeredicto {
    const char* nombre;
    Vector velocidad, up;
    Veredicto esperado;
};

TEST(Veredicto, Table)
{
    // A squared speed of 200 already loses, and speed is judged before tilt. Tilt is given here by
    // the squared horizontal part of up: 0.99 passes, 1 fails, and upside down passes because that
    // part is 0.
    const CasoVeredicto casos[] = {
        {"slow and upright", {0, -std::sqrt(199.99f), 0}, {0, 1, 0}, Veredicto::Gane},
        {"squared speed 200", {10, -10, 0}, {0, 1, 0}, Veredicto::MuyRapido},
        {"fast and tilted: speed first", {10, -10, 0}, {1, 0, 0}, Veredicto::MuyRapido},
        {"on its side", {0, -1, 0}, {1, 0, 0}, Veredicto::MuyInclinado},
        {"on the other side", {0, 0, 0}, {0, 0, -1}, Veredicto::MuyInclinado},
        {"horizontal part 0.99", {0, -1, 0}, {std::sqrt(0.99f), std::sqrt(0.01f), 0}, Veredicto::Gane},
        {"upside down", {0, -1, 0}, {0, -1, 0}, Veredicto::Gane},
    };
    for (const auto& c : casos)
        EXPECT_EQ(veredicto(c.velocidad, c.up), c.esperado) << c.nombre;
    EXPECT_EQ(textoVeredicto({10, -10, 0}, {0, 1, 0}), "Perdi\nMuy rapido, velocidad:200\n");
    EXPECT_EQ(textoVeredicto({0, 0, 0}, {1, 0, 0}),
              "Perdi\nMuy inclinado, norma proy sobre el plano del up:1\n");
    EXPECT_EQ(textoVeredicto({0, 0, 0}, {0, 1, 0}), "Gane\n");
}

TEST_F(Nave, FallsUnderGravityAndFreezesAfterTouchingDownFast)
{
    llano();
    EXPECT_EQ(paso(1000), "");
    // a = -24.75: v = -24.75 after 1 s, y = 100 - 24.75 + 12.375.
    EXPECT_FLOAT_EQ(nave.velocidad.y, -24.75f);
    EXPECT_FLOAT_EQ(nave.posicion.y, 100.0f - 24.75f - 12.375f);
    EXPECT_FLOAT_EQ(nave.altitud, nave.posicion.y);
    nave.posicion.y = 1.0f;
    // 24.75 squared is 612.5625, so the verdict saw the speed from before this step's gravity.
    // Only the centre is reported, though the level wings are just as low.
    EXPECT_EQ(paso(16), " choque centro \nPerdi\nMuy rapido, velocidad:612.562\n");
    EXPECT_TRUE(nave.perdi);
    EXPECT_FALSE(nave.gane);
    EXPECT_EQ(nave.velocidad.y, 0.0f);
    const std::uint32_t tick = nave.ultimoTick;
    // Once the game is lost, an update changes neither the place nor the tick.
    EXPECT_EQ(paso(500), "");
    EXPECT_EQ(nave.posicion.y, 1.0f);
    EXPECT_EQ(nave.ultimoTick, tick);
}

TEST_F(Nave, TouchingDownSlowlyUprightWins)
{
    llano();
    nave.posicion.y = 1.5f;
    // Squared this is 199.99, just under 200. Adding 16 ms of gravity first, about 0.4, would make
    // it 211 and lose.
    nave.velocidad = Vector(0, -std::sqrt(199.99f), 0);
    EXPECT_EQ(paso(16), " choque centro \nGane\n");
    EXPECT_TRUE(nave.gane);
}

struct CasoSondas {
    const char* nombre;
    float alabeo, y;
    const char* mensajes;
};

TEST_F(Nave, ProbesTouchWithin2OfTheGroundAndPrintInOrder)
{
    llano();
    // The roof probe sits 3 along up. Upside down at 4.5 it is at 1.5; rolled 135 at 4 it is at 4
    // - 3 x 0.707 = 1.88. Both are within 2 of the flat ground.
    const CasoSondas casos[] = {
        {"level at 3: none", 0, 3.0f, ""},
        {"level at 33: not looked at", 0, 33.0f, ""},
        {"on its right side: right wing", 90, 5.0f, "choque alaDer \n"},
        {"upside down: roof", 180, 4.5f, "choque techo \n"},
        {"rolled 135: right wing then roof", 135, 4.0f, "choque alaDer \nchoque techo \n"},
        {"rolled -90: left wing", -90, 5.0f, "choque alaIzq \n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        nave.alabeo = c.alabeo;
        // No update runs here, so up is turned by hand to match the roll. It starts upright for
        // every case, since the turn is applied in place.
        nave.up = Vector(0, 1, 0);
        giroCabeceoAlabeo(nave.up, 0, c.alabeo);
        nave.posicion = Vector(0, c.y, 0);
        CaptureStdout();
        const bool contacto = nave.pruebaContacto();
        EXPECT_EQ(GetCapturedStdout(), c.mensajes);
        EXPECT_EQ(contacto, *c.mensajes != '\0');
    }
}

TEST_F(Nave, NoseProbeLooksFourAheadTowardsMinusZ)
{
    // A ridge 40 high along z = 0 (columns 0 and 99): 4 ahead of a craft at
    // z = 12 the ground is 14 high, under the craft it is 0.
    rejilla([](int, int j) { return std::uint8_t(j == 0 || j >= 49 ? 160 : 150); });
    nave.posicion = Vector(505, 10, 25);
    CaptureStdout();
    EXPECT_FALSE(nave.pruebaContacto());
    EXPECT_EQ(GetCapturedStdout(), "");
    nave.posicion = Vector(505, 10, 12);
    CaptureStdout();
    EXPECT_TRUE(nave.pruebaContacto());
    EXPECT_EQ(GetCapturedStdout(), "choque trompa \n");
}

TEST_F(Nave, PitchedStraightUpTheWingProbesStayAtTheCentre)
{
    // Up along the nose: up x direction is zero, so the wing probes fall
    // back to the centre instead of becoming NaN; roof and nose both lie
    // ahead along -z.
    llano();
    nave.up = Vector(0, 0, -1);
    nave.posicion = Vector(7, 2.5f, -3);
    const auto s = nave.sondas();
    // Roof 3 and nose 4 ahead of z = -3 give -6 and -7. At height 2.5 all four probes stay out of
    // the 2 that counts as contact.
    const Vector esperado[4] = {{7, 2.5f, -3}, {7, 2.5f, -3}, {7, 2.5f, -6}, {7, 2.5f, -7}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(s[k].mensaje);
        EXPECT_EQ(s[k].punto.x, esperado[k].x);
        EXPECT_EQ(s[k].punto.y, esperado[k].y);
        EXPECT_EQ(s[k].punto.z, esperado[k].z);
    }
    CaptureStdout();
    EXPECT_FALSE(nave.pruebaContacto());
    EXPECT_EQ(GetCapturedStdout(), "");
}

TEST_F(Nave, TheFighterWithinSquaredDistance20Hits)
{
    const Vector caza(0, 100, 0);
    // 19.99 is under the limit of 20 and hits; the second craft, at 16 + 4 = 20 exactly, does not.
    nave.posicion = caza + Vector(-std::sqrt(19.99f), 0, 0);
    ahora += 16;
    CaptureStdout();
    nave.actualizar(caza);
    EXPECT_EQ(GetCapturedStdout(), "Choque con enemigo\n");
    EXPECT_TRUE(nave.perdi);

    NaveJugador otra(caza + Vector(4, 2, 0), Vector(0, 0, -1), Vector(0, 1, 0), nullptr);
    ahora += 16;
    CaptureStdout();
    otra.actualizar(caza);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_FALSE(otra.perdi);
}

TEST_F(Nave, ThrustBurnsFuelAndLifts)
{
    nave.espacio = true;
    paso(100);
    // acceleration = up x 37.125; fuel 1000 - 100 x 0.05.
    EXPECT_FLOAT_EQ(nave.aceleracion.y, 37.125f);
    EXPECT_FLOAT_EQ(nave.combustible, 995.0f);
    EXPECT_FLOAT_EQ(nave.velocidad.y, (37.125f - 24.75f) * 0.1f);
    paso(100);
    // Each update with thrust keeps half of the old acceleration and adds 37.125 along up: the
    // factors are 1, 1.5, 1.75. Time does not enter, so the doubled time factor changes the fuel
    // burnt, 10 instead of 5, but not this.
    EXPECT_FLOAT_EQ(nave.aceleracion.y, 37.125f * 1.5f);
    nave.factorTiempo = 2;
    paso(100);
    EXPECT_FLOAT_EQ(nave.combustible, 980.0f);
    nave.espacio = false;
    paso(100);
    EXPECT_NEAR(nave.aceleracion.y, 37.125f * 1.75f * 0.1f, 1e-4f);
}

TEST_F(Nave, WithoutFuelSpaceOnlyDampsTheThrust)
{
    nave.combustible = 0.0f;
    nave.aceleracion = Vector(0, 10, 0);
    nave.espacio = true;
    // An empty tank acts like a released key: 10 drops to 1, and the fuel does not go below 0.
    paso(100);
    EXPECT_FLOAT_EQ(nave.aceleracion.y, 1.0f);
    EXPECT_EQ(nave.combustible, 0.0f);
    EXPECT_LT(nave.velocidad.y, 0.0f);
}

TEST_F(Nave, TurnKeysStepPitchAndRoll)
{
    nave.arriba = true;
    paso(100); // 100 ms x 0.1 degrees
    EXPECT_FLOAT_EQ(nave.cabeceo, -10.0f);
    nave.abajo = true; // both held: no change
    paso(100);
    EXPECT_FLOAT_EQ(nave.cabeceo, -10.0f);
    nave.arriba = nave.abajo = false;
    nave.derecha = true;
    nave.factorTiempo = 0.5f;
    paso(100);
    EXPECT_FLOAT_EQ(nave.alabeo, 5.0f);
    nave.izquierda = true;
    paso(100);
    EXPECT_FLOAT_EQ(nave.alabeo, 5.0f);
    nave.derecha = false;
    paso(4000); // fmod 360: 5 - 200 = -195
    // C's fmod keeps the sign, so the roll stays at -195 and does not become 165.
    EXPECT_FLOAT_EQ(nave.alabeo, -195.0f);
    EXPECT_NEAR(nave.up.x, std::sin(-195 * kGradosARadianes) * std::cos(-10 * kGradosARadianes), 1e-5f);
}

TEST_F(Nave, RestartAndStatusLine)
{
    CamaraNave camara(Vector(-100, 100, -100), Vector(0, 1, 0), Vector(-100, 100, 0), 600, 350, 15);
    nave.camara = &camara;
    nave.perdi = true;
    nave.combustible = 3;
    nave.cabeceo = 40;
    nave.velocidad = Vector(1, 2, 3);
    ahora = 5000;
    // Restart puts the craft at its fixed start, x = -100, not where this one was built, and tells
    // the camera.
    nave.reiniciar();
    EXPECT_FALSE(nave.perdi);
    EXPECT_EQ(nave.combustible, 1000.0f);
    EXPECT_EQ(nave.cabeceo, 0.0f);
    EXPECT_EQ(nave.velocidad.y, 0.0f);
    EXPECT_EQ(nave.posicion.x, -100.0f);
    EXPECT_EQ(nave.ultimoTick, 5000u);
    EXPECT_EQ(camara.posicionNave.y, 100.0f);
    nave.altitud = 12.5f;
    CaptureStdout();
    nave.imprimirEstado();
    EXPECT_EQ(GetCapturedStdout(),
              "Nave x:(-100,100,0) v:(0,0,0) a:(0,0,0) Rx:0Rz:0 distSuelo:12.5 combustible:1000\n");
}

} // namespace
