/*
 * Turns SDL events into changes of game state and moves the craft and the fighter by one step a
 * frame. A key press goes through tecla first, then to the current camera while camera mode is on,
 * and last into the craft's held-key flags, which the craft reads in its own step. The time factor
 * is kept here and copied to both movers. The current camera is a pointer to one of two cameras
 * owned elsewhere, so they must outlive this object.
 */
#include "Juego.h"

#include <cstdio>
#include <iostream>

#include "Reglas.h"
#include "Reloj.h"

Juego::Juego(NaveJugador& n, Caza& c, CamaraNave& cn, CamaraLibre& cl, AccionesVideo& v)
    : nave(n), caza(c), camaraNave(cn), camaraLibre(cl), video(v), actual(&cn), inicioMedida(reloj::ahora())
{
}

void Juego::tecla(SDLKey k)
{
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_q:
        salir = true;
        break;
    case SDLK_v:
        // One branch is cast because both must share the type Camara*. The clock then restarts, so
        // the time this camera spent out of use does not count as movement.
        actual = actual == &camaraNave ? static_cast<Camara*>(&camaraLibre) : &camaraNave;
        actual->reiniciarReloj();
        break;
    case SDLK_t:
        video.alternarTexturas();
        break;
    case SDLK_c:
        video.alternarAlambre();
        break;
    case SDLK_f:
        video.alternarNiebla();
        break;
    case SDLK_l:
        video.alternarLuces();
        break;
    case SDLK_i: {
        const PasoLuz paso = camaraLibre.pasoLuz();
        video.luz0(paso, camaraLibre.posicion);
        break;
    }
    case SDLK_s:
        video.alternarSombreado();
        break;
    case SDLK_p:
        pausa = !pausa;
        // Both clocks restart on entering and on leaving the pause. Without this the first step
        // afterwards would cover the whole pause and the craft would jump.
        nave.ultimoTick = caza.ultimoTick = reloj::ahora();
        break;
    case SDLK_r:
        reiniciar();
        break;
    case SDLK_a:
        factorTiempo = acelerarTiempo(factorTiempo);
        nave.factorTiempo = caza.factorTiempo = factorTiempo;
        break;
    case SDLK_z:
        factorTiempo = enlentecerTiempo(factorTiempo);
        nave.factorTiempo = caza.factorTiempo = factorTiempo;
        break;
    case SDLK_h:
        ayuda = !ayuda;
        break;
    case SDLK_F11:
        video.pantallaCompleta();
        break;
    default:
        break;
    }
}

void Juego::manejarEvento(const SDL_Event& e)
{
    if (e.type == SDL_KEYDOWN)
        tecla(e.key.keysym.sym);
    if (e.type == SDL_QUIT)
        salir = true;
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_RIGHT)
        modoCamara = true;
    if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_RIGHT)
        modoCamara = false;
    // The mode is updated above, so the camera sees the press of the right button but not its
    // release.
    if (modoCamara)
        actual->manejarEvento(e);
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP)
        return;
    const SDLKey k = e.key.keysym.sym;
    const bool pulsada = e.type == SDL_KEYDOWN;
    // An arrow let go reaches every camera that did not see it, so a
    // camera whose button was released first (or that stopped being the
    // current one) does not keep moving or zooming.
    if (!pulsada && (k == SDLK_UP || k == SDLK_DOWN)) {
        for (Camara* c : {static_cast<Camara*>(&camaraNave), static_cast<Camara*>(&camaraLibre)})
            if (!(modoCamara && c == actual))
                c->soltarFlecha(k);
    }
    // While paused new presses do not reach the craft, but releases do:
    // a key let go during the pause would otherwise stay held after it.
    if (pausa && pulsada)
        return;
    bool* bandera = nullptr;
    switch (k) {
    case SDLK_UP:
        bandera = &nave.arriba;
        break;
    case SDLK_DOWN:
        bandera = &nave.abajo;
        break;
    case SDLK_SPACE:
        bandera = &nave.espacio;
        break;
    case SDLK_LEFT:
        bandera = &nave.izquierda;
        break;
    case SDLK_RIGHT:
        bandera = &nave.derecha;
        break;
    default:
        break;
    }
    if (bandera)
        *bandera = pulsada;
}

bool Juego::enReposo() const { return pausa && !actual->enMovimiento(); }

void Juego::despertar() { actual->reiniciarReloj(); }

void Juego::reiniciar()
{
    // Pause, time factor, held keys and the chosen camera are left as they are.
    nave.reiniciar();
    caza.reiniciar(Vector(10, 280, 10), Vector(0, 0, 1), Vector(0, 1, 0));
    caza.ultimoTick = reloj::ahora();
}

void Juego::actualizar()
{
    if (pausa)
        return;
    nave.actualizar(caza.posicion);
    caza.actualizar(nave.posicion);
}

void Juego::contarCuadro(std::uint32_t ahora)
{
    if (++cuadros < kCuadrosPorMedida)
        return;
    // Unsigned subtraction stays right when the tick counter wraps: from 4294967290 to 10 gives 16
    // ticks.
    const std::uint32_t ticks = ahora - inicioMedida;
    fps = cuadrosPorSegundo(cuadros, ticks);
    // C++ streams and printf may buffer apart, so each is flushed before the other writes, which
    // keeps the lines in order.
    std::cout << std::flush;
    std::printf("ticks:%u, fps:%lf\n", ticks, static_cast<double>(fps));
    std::fflush(stdout);
    nave.imprimirEstado();
    actual->imprimir();
    std::cout << std::flush;
    cuadros = 0;
    inicioMedida = ahora;
}
