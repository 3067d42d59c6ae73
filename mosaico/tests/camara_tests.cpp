/*
 * Drives the free camera and the ship camera with hand-made SDL events and a clock that the tests
 * move themselves. A key event starts or stops a motion, and ver() applies the time passed since
 * the last update before it returns the view, so the order of clock steps, events and ver() calls
 * decides each expected number. Ground is laid only where a test needs it; without a grid its
 * height is -1000, too low to push a camera up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CamaraLibre.h"
#include "CamaraNave.h"
#include "apoyo.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

SDL_Event teclaEv(Uint8 tipo, SDLKey k)
{
    SDL_Event e{};
    e.type = tipo;
    e.key.keysym.sym = k;
    return e;
}

// Takes absolute window coordinates; the relative fields stay zero, so the cameras must work from
// the distance to the window's centre.
SDL_Event movimiento(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    return e;
}

using Camaras = ConReloj;

TEST_F(Camaras, FreeCameraMovesAlongItsViewAt01UnitsPerMs)
{
    llano();
    CamaraLibre c(Vector(0, 100, 0), Vector(0, 0, 1), Vector(0, 1, 0), 600, 350);
    c.manejarEvento(teclaEv(SDL_KEYDOWN, SDLK_UP));
    ahora += 100;
    Mirada m = c.ver();
    EXPECT_FLOAT_EQ(c.posicion.z, 10.0f);
    // The target is kept one unit ahead of the eye.
    EXPECT_FLOAT_EQ(m.centro.z, 11.0f);
    // Releasing moves once more for the time since the last view.
    ahora += 50;
    c.manejarEvento(teclaEv(SDL_KEYUP, SDLK_UP));
    EXPECT_FLOAT_EQ(c.posicion.z, 15.0f);
    ahora += 100;
    c.ver();
    EXPECT_FLOAT_EQ(c.posicion.z, 15.0f);
}

TEST_F(Camaras, FreeCameraKeeps12AboveTheHighestCornerUnderIt)
{
    llano();
    CamaraLibre c(Vector(0, 100, 0), Vector(0, 0, 1), Vector(0, 1, 0), 600, 350);
    c.angulo1 = -60; // looking down
    c.manejarEvento(teclaEv(SDL_KEYDOWN, SDLK_UP));
    // Each step sinks 10 x sin 60 = 8.66 units, so the eleventh would reach 4.7 and the ground
    // limit of 12 takes over from there.
    for (int k = 0; k < 50; ++k) {
        ahora += 100;
        c.ver();
        ASSERT_GE(c.posicion.y, 12.0f);
    }
    EXPECT_FLOAT_EQ(c.posicion.y, 12.0f);
}

TEST_F(Camaras, MouseTurnsBothCamerasInOppositeHorizontalSenses)
{
    CamaraLibre libre(Vector(), Vector(0, 0, 1), Vector(0, 1, 0), 600, 350);
    CamaraNave nave(Vector(0, 0, -10), Vector(0, 1, 0), Vector(), 600, 350, 15);
    int warps = 0;
    libre.centrarRaton = nave.centrarRaton = [&](int x, int y) {
        EXPECT_EQ(x, 600);
        EXPECT_EQ(y, 350);
        ++warps;
    };
    // This is 10 right of the centre and 20 above it; at 0.1 degrees per pixel that makes 2 up and
    // 1 sideways.
    libre.manejarEvento(movimiento(610, 330));
    nave.manejarEvento(movimiento(610, 330));
    EXPECT_FLOAT_EQ(libre.angulo1, 2.0f);
    EXPECT_FLOAT_EQ(libre.angulo2, -1.0f);
    EXPECT_FLOAT_EQ(nave.angulo1, 2.0f);
    EXPECT_FLOAT_EQ(nave.angulo2, 1.0f);
    EXPECT_EQ(warps, 2);
    // A motion event at the centre must not ask for another warp, or each warp would set off the
    // next.
    libre.manejarEvento(movimiento(600, 350)); // the warp's own motion
    EXPECT_EQ(warps, 2);
}

TEST_F(Camaras, ShipCameraOrbitsAndZooms)
{
    CamaraNave c(Vector(-100, 100, -100), Vector(0, 1, 0), Vector(-100, 100, 0), 600, 350, 15);
    Mirada m = c.ver();
    // The eye is worked out from the craft and the distance, 0 + 15, so the position given to the
    // constructor does not last.
    EXPECT_FLOAT_EQ(m.ojo.z, 15.0f);
    EXPECT_FLOAT_EQ(m.ojo.y, 100.0f);
    EXPECT_FLOAT_EQ(m.centro.z, 0.0f);
    c.manejarEvento(teclaEv(SDL_KEYDOWN, SDLK_DOWN));
    ahora += 2000;
    c.ver();
    // Zoom runs at 0.01 units per ms: 15 - 2000 x 0.01 = -5.
    EXPECT_FLOAT_EQ(c.distancia, -5.0f); // no lower bound: it passes through the craft
    EXPECT_FLOAT_EQ(c.posicion.z, -5.0f);
    c.manejarEvento(teclaEv(SDL_KEYUP, SDLK_DOWN));
    c.manejarEvento(teclaEv(SDL_KEYDOWN, SDLK_UP));
    ahora += 1000;
    c.ver();
    EXPECT_FLOAT_EQ(c.distancia, 5.0f);
    c.seguir(Vector(0, 50, 0));
    EXPECT_EQ(c.posicionNave.y, 50.0f);
}

TEST_F(Camaras, ShipCameraRisesOverAHillByTurningTowards90)
{
    // Ground 100 high (value 175) under the camera's first orbit place.
    rejilla([](int i, int j) { return std::uint8_t(i == 0 && j <= 3 ? 175 : 150); });
    // The craft at (5, 100, -10): the first orbit place is (5, 100, 5).
    CamaraNave c(Vector(), Vector(0, 1, 0), Vector(5, 100, -10), 600, 350, 15);
    // The camera must rise 12 with an arm of 15, so it needs a sine of 0.8, about 53.1 degrees. By
    // then z is about -1, across the border, where the mirrored grid is still 100 high.
    const float objetivo = alturas::esquinaMayor(5, 5) + 12;
    ASSERT_EQ(objetivo, 112.0f);
    c.ver();
    EXPECT_GE(c.posicion.y, objetivo);
    EXPECT_GT(c.angulo1, 0.0f);
    EXPECT_LT(c.angulo1, 90.0f);
    // Every step of 0.1 degrees was needed: one step less is still below.
    const float alcanzado = c.angulo1;
    CamaraNave d(Vector(), Vector(0, 1, 0), Vector(5, 100, -10), 600, 350, 15);
    d.angulo1 = alcanzado - 0.1f;
    d.ver(); // it climbs again from there, one step
    EXPECT_NEAR(d.angulo1, alcanzado, 1e-3f);
}

TEST_F(Camaras, ShipCameraGivesUpAfter3999StepsAndLifts30)
{
    // The craft deep below ground 420 high: no angle gets the camera up.
    rejilla([](int, int) { return std::uint8_t(255); });
    CamaraNave c(Vector(), Vector(0, 1, 0), Vector(0, -500, 0), 600, 350, 15);
    // The top of the orbit is -500 + 15 = -485, far below the 432 required, so only the limit on
    // steps ends the climb.
    c.ver();
    EXPECT_FLOAT_EQ(c.posicion.y, 420.0f + 12.0f + 30.0f);
}

TEST_F(Camaras, LightStepCycle)
{
    CamaraLibre c(Vector(), Vector(0, 0, 1), Vector(0, 1, 0), 600, 350);
    const struct { float difusa, especular; } esperado[] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}, {1, 1}};
    // Each call hands out one step and moves on to the next; the fifth repeats the first, so the
    // cycle has four.
    for (const auto& e : esperado) {
        const PasoLuz p = c.pasoLuz();
        EXPECT_EQ(p.difusa[2], e.difusa);
        EXPECT_EQ(p.especular[0], e.especular);
    }
    EXPECT_EQ(c.modoLuz, 1);
}

TEST_F(Camaras, PrintLines)
{
    // Capture has to begin before the camera is built, because the constructor prints the first
    // line.
    CaptureStdout();
    CamaraNave c(Vector(1, 2, 3), Vector(0, 1, 0), Vector(1, 2, 4), 600, 350, 15);
    c.imprimir();
    EXPECT_EQ(GetCapturedStdout(),
              "constructora CamaraNave\nCamaraNave posNave:(1,2,4)Camara pos:(1,2,3) posNave: up:(0,1,0)\n");
}

} // namespace
