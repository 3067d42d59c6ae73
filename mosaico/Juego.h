// The main loop's state and its rules, apart from the window and GL: the
// keys and mouse events, pause, restart, time factor, the two updates of a
// frame and the frame-rate measure.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

#include "Caza.h"
#include "CamaraLibre.h"
#include "CamaraNave.h"
#include "NaveJugador.h"

// What the keys ask of the window and the GL state.
class AccionesVideo {
public:
    virtual ~AccionesVideo() = default;
    virtual void alternarTexturas() = 0;  // T
    virtual void alternarAlambre() = 0;   // C
    virtual void alternarNiebla() = 0;    // F
    virtual void alternarLuces() = 0;     // L
    virtual void alternarSombreado() = 0; // S
    virtual void luz0(const PasoLuz& paso, const Vector& posicion) = 0; // I
    virtual void pantallaCompleta() = 0;  // F11
};

class Juego {
public:
    Juego(NaveJugador& nave, Caza& caza, CamaraNave& camaraNave, CamaraLibre& camaraLibre, AccionesVideo& video);

    void manejarEvento(const SDL_Event& e);
    // R: the craft and the fighter back to their start places.
    void reiniciar();
    // Unless paused: the craft, then the fighter with the craft's new place.
    void actualizar();
    // Counts a frame at tick `ahora`; every 100 frames measures the rate and
    // prints the "ticks:" line, the craft's status and the current camera.
    void contarCuadro(std::uint32_t ahora);

    Camara& camaraActual() { return *actual; }
    // Paused, with no camera moving: nothing on screen changes until an
    // event comes, so the loop may wait for one instead of drawing.
    bool enReposo() const;
    // After such a wait: the current camera's clock starts again, so the
    // time spent waiting does not count as a move or a zoom.
    void despertar();
    bool salir = false;
    bool modoCamara = false;
    bool ayuda = false;
    bool pausa = false;
    float factorTiempo = 1.0f;
    float fps = 0.0f;

private:
    void tecla(SDLKey k);

    NaveJugador& nave;
    Caza& caza;
    CamaraNave& camaraNave;
    CamaraLibre& camaraLibre;
    AccionesVideo& video;
    Camara* actual;
    int cuadros = 0;
    std::uint32_t inicioMedida;
};
