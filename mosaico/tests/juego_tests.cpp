/*
 * Feeds hand-made SDL events to Juego and checks what reaches the craft, the fighter, the two
 * cameras and the video actions. Real bodies and cameras are used, while VideoFalso writes down
 * the video calls as text. The tests move the clock ahora themselves, so an elapsed time is exact.
 * Three rules recur: presses depend on pause and camera mode, releases get through regardless, and
 * time spent paused or asleep must not turn into movement.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Juego.h"
#include "Reglas.h"
#include "apoyo.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Each call appends its mark to one string, so a single comparison checks both which actions ran
// and in what order.
struct VideoFalso : AccionesVideo {
    std::string log;
    void alternarTexturas() override { log += "T"; }
    void alternarAlambre() override { log += "C"; }
    void alternarNiebla() override { log += "F"; }
    void alternarLuces() override { log += "L"; }
    void alternarSombreado() override { log += "S"; }
    void luz0(const PasoLuz& p, const Vector&) override { log += "I" + std::to_string(p.modoSiguiente); }
    void pantallaCompleta() override { log += "11"; }
};

// Juego works on the very objects it is given, so it is declared last: members are destroyed in
// reverse order and it goes before them.
class JuegoT : public ConReloj {
protected:
    void SetUp() override
    {
        ConReloj::SetUp();
        // Swallows whatever the camera's constructor prints. The capture has to end before a test
        // starts its own, as gtest allows one stdout capture at a time.
        CaptureStdout();
        camaraNave = std::make_unique<CamaraNave>(Vector(-100, 100, -100), Vector(0, 1, 0), Vector(-100, 100, 0),
                                                  600, 350, 15);
        GetCapturedStdout();
        nave = std::make_unique<NaveJugador>(Vector(-100, 100, 0), Vector(0, 0, -1), Vector(0, 1, 0),
                                             camaraNave.get());
        libre = std::make_unique<CamaraLibre>(Vector(-100, 100, 0), Vector(0, 0, 1), Vector(0, 1, 0), 600, 350);
        // Offsets of 10, 20 and 10 from the craft make 600 squared, far beyond the 20 at which the
        // fighter counts as a hit.
        caza = std::make_unique<Caza>(Vector(-110, 80, 10), Vector(0, 0, 1), Vector(0, 1, 0));
        juego = std::make_unique<Juego>(*nave, *caza, *camaraNave, *libre, video);
    }
    void tecla(SDLKey k, bool pulsada = true)
    {
        SDL_Event e{};
        e.type = pulsada ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        juego->manejarEvento(e);
    }
    void pulsar(SDLKey k)
    {
        tecla(k, true);
        tecla(k, false);
    }
    void boton(bool pulsado)
    {
        SDL_Event e{};
        e.type = pulsado ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_RIGHT;
        juego->manejarEvento(e);
    }

    VideoFalso video;
    std::unique_ptr<CamaraNave> camaraNave;
    std::unique_ptr<NaveJugador> nave;
    std::unique_ptr<CamaraLibre> libre;
    std::unique_ptr<Caza> caza;
    std::unique_ptr<Juego> juego;
};

TEST(Reglas, TimeFactorSequence)
{
    EXPECT_EQ(acelerarTiempo(1.0f), 2.0f);
    EXPECT_EQ(enlentecerTiempo(2.0f), 1.0f);
    EXPECT_EQ(enlentecerTiempo(1.0f), 0.5f);
    EXPECT_EQ(enlentecerTiempo(0.5f), 0.5f);
    // Speeding up from 0.5 passes over 1 and lands on 2, so the steps up are not the steps down
    // reversed.
    EXPECT_EQ(acelerarTiempo(0.5f), 2.0f);
    EXPECT_EQ(acelerarTiempo(2.0f), 3.0f);
    EXPECT_EQ(enlentecerTiempo(3.0f), 2.0f);
}

TEST(Reglas, FramesPerSecondInFloatingPoint)
{
    EXPECT_FLOAT_EQ(cuadrosPorSegundo(100, 2000), 50.0f);
    EXPECT_FLOAT_EQ(cuadrosPorSegundo(100, 3000), 100.0f / 3.0f);
    // An elapsed time of 0 counts as 1 ms: 100 x 1000 / 1.
    EXPECT_FLOAT_EQ(cuadrosPorSegundo(100, 0), 100000.0f); // no division by zero
    EXPECT_EQ(entero(33.9f), 33);
    EXPECT_EQ(entero(-0.5f), 0);
    // A plain cast of NaN or of 1e20 to int is undefined in C++, so entero gives 0 and the largest
    // int instead.
    EXPECT_EQ(entero(std::nanf("")), 0);
    EXPECT_EQ(entero(1e20f), 2147483647);
}

TEST(Reglas, HudTexturesArePowersOfTwo)
{
    // The result is the smallest power of two not below the input, with 1 for 0: 64 stays, 65 goes
    // to 128.
    const int casos[][2] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {23, 32}, {64, 64}, {65, 128}, {200, 256}, {1000, 1024}};
    for (const auto& c : casos)
        EXPECT_EQ(potenciaDeDos(c[0]), c[1]) << c[0];
    EXPECT_STREQ(kAyuda[0], "I: mover luz a camara libre y swap modo(especular y difusa-especular-difusa-off)");
    EXPECT_STREQ(kAyuda[kLineasAyuda - 1], "P: pausa el juego");
}

TEST_F(JuegoT, TimeFactorKeysReachBothBodies)
{
    pulsar(SDLK_a);
    EXPECT_EQ(juego->factorTiempo, 2.0f);
    pulsar(SDLK_z);
    pulsar(SDLK_z);
    EXPECT_EQ(nave->factorTiempo, 0.5f);
    EXPECT_EQ(caza->factorTiempo, 0.5f);
}

TEST_F(JuegoT, VideoKeysQuitAndHelp)
{
    for (SDLKey k : {SDLK_t, SDLK_c, SDLK_f, SDLK_l, SDLK_s, SDLK_i, SDLK_i, SDLK_F11})
        pulsar(k);
    // T, C, F, L and S, then the light as I1 and I2, then 11 for the F11 key.
    EXPECT_EQ(video.log, "TCFLSI1I211");
    pulsar(SDLK_h);
    EXPECT_TRUE(juego->ayuda);
    EXPECT_FALSE(juego->salir);
    pulsar(SDLK_q);
    EXPECT_TRUE(juego->salir);
}

TEST_F(JuegoT, VSwitchesCamerasAndRestartsTheNewOnesClock)
{
    EXPECT_EQ(&juego->camaraActual(), camaraNave.get());
    ahora = 7000;
    pulsar(SDLK_v);
    EXPECT_EQ(&juego->camaraActual(), libre.get());
    // Without a fresh tick the free camera would take the time it was not in use for movement.
    EXPECT_EQ(libre->ultimoTick, 7000u);
    pulsar(SDLK_v);
    EXPECT_EQ(&juego->camaraActual(), camaraNave.get());
}

TEST_F(JuegoT, ArrowsSteerTheCraftAndInCameraModeTheCameraToo)
{
    tecla(SDLK_UP);
    EXPECT_TRUE(nave->arriba);
    EXPECT_FALSE(camaraNave->alejar);
    tecla(SDLK_UP, false);
    boton(true);
    EXPECT_TRUE(juego->modoCamara);
    tecla(SDLK_UP);
    EXPECT_TRUE(nave->arriba);
    EXPECT_TRUE(camaraNave->alejar);
    tecla(SDLK_UP, false);
    EXPECT_FALSE(camaraNave->alejar);
    boton(false);
    EXPECT_FALSE(juego->modoCamara);
    boton(false); // a release without a press only clears the mode
    EXPECT_FALSE(juego->modoCamara);
}

TEST_F(JuegoT, AnArrowReleasedAfterTheRightButtonStopsTheCamera)
{
    pulsar(SDLK_v); // free camera
    boton(true);
    tecla(SDLK_DOWN);
    EXPECT_TRUE(libre->teclaAbajo);
    boton(false);
    tecla(SDLK_DOWN, false); // outside camera mode
    EXPECT_FALSE(libre->teclaAbajo);
    const Vector antes = libre->posicion;
    ahora += 1000;
    libre->ver();
    EXPECT_EQ(libre->posicion.z, antes.z);
    // Likewise a ship camera left zooming when V switched away from it.
    pulsar(SDLK_v);
    boton(true);
    tecla(SDLK_UP);
    EXPECT_TRUE(camaraNave->alejar);
    boton(false);
    pulsar(SDLK_v);
    // The free camera is current here, yet the release still reaches the ship camera; otherwise it
    // would go on zooming when V brings it back.
    tecla(SDLK_UP, false);
    EXPECT_FALSE(camaraNave->alejar);
}

TEST_F(JuegoT, PauseStopsPressesButDeliversReleases)
{
    tecla(SDLK_SPACE);
    tecla(SDLK_LEFT);
    pulsar(SDLK_p);
    EXPECT_TRUE(juego->pausa);
    // Releases must get through, or the keys would count as held once the pause ends.
    tecla(SDLK_SPACE, false);
    tecla(SDLK_LEFT, false);
    tecla(SDLK_RIGHT); // a press during the pause does not reach the craft
    EXPECT_FALSE(nave->espacio);
    EXPECT_FALSE(nave->izquierda);
    EXPECT_FALSE(nave->derecha);
    pulsar(SDLK_p);
    EXPECT_FALSE(juego->pausa);
    EXPECT_FALSE(nave->espacio);
}

TEST_F(JuegoT, PauseFreezesBothBodiesWithoutAJumpAfterwards)
{
    llano();
    ahora += 16;
    juego->actualizar();
    const Vector n = nave->posicion, c = caza->posicion;
    pulsar(SDLK_p);
    ahora += 5000;
    juego->actualizar();
    EXPECT_EQ(nave->posicion.y, n.y);
    EXPECT_EQ(caza->posicion.z, c.z);
    pulsar(SDLK_p);
    // Leaving the pause moves both ticks up to now, so the 5000 ms are dropped from the next step.
    EXPECT_EQ(nave->ultimoTick, ahora);
    EXPECT_EQ(caza->ultimoTick, ahora);
    ahora += 16;
    juego->actualizar();
    EXPECT_NEAR(nave->posicion.y, n.y, 1.0f);
    // The draws are random here, but a turn changes only the direction, so the length of the step
    // is checked.
    EXPECT_NEAR(longitud(caza->posicion - c), 0.8f, 1e-3f); // 16 ms at 0.05
}

TEST_F(JuegoT, PausedWithNoCameraMovingTheLoopMayWait)
{
    EXPECT_FALSE(juego->enReposo()); // flying
    pulsar(SDLK_p);
    EXPECT_TRUE(juego->enReposo());
    // A held arrow in camera mode zooms the ship camera: frames must go on.
    boton(true);
    tecla(SDLK_UP);
    EXPECT_FALSE(juego->enReposo());
    tecla(SDLK_DOWN); // both held: no zoom
    EXPECT_TRUE(juego->enReposo());
    tecla(SDLK_DOWN, false);
    EXPECT_FALSE(juego->enReposo());
    tecla(SDLK_UP, false);
    EXPECT_TRUE(juego->enReposo());
    // The free camera moving likewise.
    pulsar(SDLK_v);
    tecla(SDLK_DOWN);
    EXPECT_FALSE(juego->enReposo());
    tecla(SDLK_DOWN, false);
    boton(false);
    EXPECT_TRUE(juego->enReposo());
    pulsar(SDLK_p);
    EXPECT_FALSE(juego->enReposo());
}

TEST_F(JuegoT, TheTimeSpentWaitingIsNoZoom)
{
    llano();
    pulsar(SDLK_p);
    camaraNave->ver();
    const float distancia = camaraNave->distancia;
    ahora += 10000; // ten seconds asleep
    // Has to come before the waking event is handled: at 0.01 per ms, ten seconds would zoom by
    // 100 units.
    juego->despertar();
    boton(true);
    tecla(SDLK_UP); // the event that woke the loop
    ahora += 20;
    camaraNave->ver();
    EXPECT_FLOAT_EQ(camaraNave->distancia, distancia + 0.2f); // 20 ms at 0.01
}

TEST_F(JuegoT, RestartAfterALossPutsBothBodiesBack)
{
    nave->perdi = true;
    nave->posicion = Vector(1, 2, 3);
    nave->arriba = true;
    pulsar(SDLK_a);
    pulsar(SDLK_p);
    pulsar(SDLK_r);
    EXPECT_FALSE(nave->perdi);
    EXPECT_EQ(nave->posicion.y, 100.0f);
    EXPECT_TRUE(nave->arriba); // key flags stay
    EXPECT_EQ(juego->factorTiempo, 2.0f);
    EXPECT_TRUE(juego->pausa);
    // Restart has its own height for the fighter, not the 80 this fixture built it with.
    EXPECT_EQ(caza->posicion.y, 280.0f);
    EXPECT_EQ(caza->ultimoTick, ahora);
}

TEST_F(JuegoT, RateLineEvery100FramesThenStatusAndCamera)
{
    CaptureStdout();
    // 99 frames stay silent; the 100th prints, and 100 frames in 2000 ms make 50 per second.
    for (int k = 1; k < 100; ++k)
        juego->contarCuadro(ahora + k * 20);
    EXPECT_EQ(GetCapturedStdout(), "");
    CaptureStdout();
    juego->contarCuadro(ahora + 2000);
    const std::string out = GetCapturedStdout();
    EXPECT_EQ(out.rfind("ticks:2000, fps:50.000000\nNave x:(-100,100,0)", 0), 0u) << out;
    EXPECT_NE(out.find("\nCamaraNave posNave:"), std::string::npos);
    EXPECT_FLOAT_EQ(juego->fps, 50.0f);
}

} // namespace
